#include "ethernet/networks/network_devices.h"

#include <algorithm>

#include "core/channels/channel_information.h"
#include "core/io/device_interfaces.h"
#include "core/text.h"

namespace {

constexpr uint32_t ETH_IOCTL_NET_GET_SEGMENT_LINK = 0xD00020B0;
constexpr uint32_t ETH_IOCTL_NET_GET_NETWORK_TABLE = 0xD00020D0;

// As many as an `ethPortHandle` can number.
constexpr uint32_t MAX_SEGMENT_COUNT = 255;

struct NetworkEntry {
  char name[32];
  uint32_t number;
  uint32_t segmentCount;
  uint8_t bytes40[32];
};

struct NetworkTable {
  uint32_t header[2];
  uint32_t count;
  std::array<NetworkEntry, 16> entries;
  uint32_t word1164 = 1;
  uint8_t bytes1168[28];
};
static_assert(sizeof(NetworkTable) == 1196 && offsetof(NetworkTable, word1164) == 1164);

struct SegmentLinkBlock {
  uint64_t header;
  uint32_t networkNumber;
  uint32_t segmentIndex;
  char linkName[512];
};
static_assert(sizeof(SegmentLinkBlock) == 528);

// Empty when the driver does not tell.
std::string readLinkName(platform::Handle device, uint32_t networkNumber, uint32_t segmentIndex) {
  SegmentLinkBlock block{0, networkNumber, segmentIndex, {}};
  if (canioIoctl(device, exchanging(ETH_IOCTL_NET_GET_SEGMENT_LINK, block)) != QZ_SUCCESS)
    return {};
  return std::string(terminableTextIn(block.linkName));
}

void ethCoreReadDeviceNetworks(const DeviceInterface& device, KNetDiscoveryMap& networks) {
  NetworkTable table{};
  if (canioIoctl(device.handle, exchanging(ETH_IOCTL_NET_GET_NETWORK_TABLE, table)) != QZ_SUCCESS)
    return;
  CardInformation card;
  if (canio_get_card_info(device.handle, card) != QZ_SUCCESS) return;

  const uint32_t flags = card.interfaceFlags;
  for (uint32_t index = 0; index < std::min<size_t>(table.count, table.entries.size()); ++index) {
    const NetworkEntry& entry = table.entries[index];
    const std::string name(terminableTextIn(entry.name));
    if (name.empty()) continue;

    std::vector<KNetSegmentReference>& segments = networks[name];
    for (uint32_t segment = 0; segment < std::min(entry.segmentCount, MAX_SEGMENT_COUNT);
         ++segment) {
      if ((flags & OPEN_THROUGH_INTERFACE) != 0) {
        segments.push_back({device.path, flags, index << 16 | segment});
      } else if (std::string link = readLinkName(device.handle, entry.number, segment);
                 !link.empty()) {
        segments.push_back({std::move(link), flags, 0});
      }
    }
  }
}

}  // namespace

void ethCoreEnumerateNetworkDevices() {
  // Network devices share their interface class with the channel devices. A device without
  // networks fails the request for the network table.
  KNetDiscoveryMap found;
  const bool listed = EnumerateDeviceNodes(CHANNEL_INTERFACE_CLASS, [&](const auto& device) {
    ethCoreReadDeviceNetworks(device, found);
    return true;
  });
  if (listed) networkDiscoveryMap() = std::move(found);
}
