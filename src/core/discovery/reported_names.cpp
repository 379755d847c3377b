// The names of channels that their devices report: devices with a device interface, and the fixed
// devices of network drivers.
#include <algorithm>

#include "core/channels/channel_information.h"
#include "core/discovery/device_names.h"
#include "core/io/device_interfaces.h"
#include "core/registry/registry.h"
#include "core/remote_driver_table.h"
#include "core/text.h"

using Source = s_canio_channel_name::Source;

namespace {

constexpr uint32_t CANIO_IOCTL_GET_INTERFACE_CHANNEL = 0x800020D0;

// Far beyond any real driver: they end the walks when a driver never says "no more".
constexpr uint32_t MAX_CHANNELS_PER_DEVICE = 1024;
constexpr int64_t MAX_FIXED_DEVICES = 256;

struct InterfaceChannelInformation {
  uint32_t channelNumber;
  char driverName[32];
  char linkBaseName[512];
  uint32_t word548;
};
static_assert(sizeof(InterfaceChannelInformation) == 552);

// The key of a driver is named after its file, without the extension.
std::string driverNameOf(const CardInformation& card) {
  const std::string_view fileName = terminableTextIn(card.driverFileName);
  return std::string(fileName.substr(0, toLowerCase(fileName).find(".sys")));
}

// How many of the device's channels may be used; 0 for all.
uint32_t canio_read_channel_limit(const CardInformation& card) {
  uint32_t limit = 0;
  KCanioRegistry().readDriversDword(
      driverNameOf(card).c_str(), stringPrintf("ChannelLimit%d", card.hwIndex).c_str(), 0, &limit);
  return limit;
}

uint32_t canio_read_timer_eligibility(const std::string& driverName) {
  uint32_t eligibility = 1;
  KCanioRegistry().readDriversDword(driverName.c_str(), "TimerEligibility", 1, &eligibility);
  return eligibility;
}

struct ReportedChannel {
  std::string name;
  uint32_t interfaceChannel;
  std::string driverName;
};

// The device's channel of that number, or nothing after its last.
std::optional<ReportedChannel> reportedChannel(const DeviceInterface& device,
                                               const CardInformation& card, Source source,
                                               uint32_t number) {
  if (source == Source::deviceInterface && (card.interfaceFlags & OPEN_THROUGH_INTERFACE) != 0) {
    if (number >= card.channelCount) return std::nullopt;
    return ReportedChannel{device.path, number, driverNameOf(card)};
  }
  InterfaceChannelInformation reply{};
  reply.channelNumber = number;
  if (canioIoctl(device.handle, exchanging(CANIO_IOCTL_GET_INTERFACE_CHANNEL, reply)) != QZ_SUCCESS)
    return std::nullopt;
  return ReportedChannel{std::string(textIn(reply.linkBaseName)), 0,
                         std::string(textIn(reply.driverName))};
}

void updateNamesOfDevice(const DeviceInterface& device, Source source) {
  CardInformation card;
  if (canio_get_card_info(device.handle, card) != QZ_SUCCESS) return;
  const uint32_t limit = canio_read_channel_limit(card);
  const uint32_t channelCount = limit != 0 ? std::min(card.channelCount, limit) : card.channelCount;

  ChannelNameList& names = deviceNames().channels;
  auto place = names.end();  // Of a new name: behind the device's previous one, if there is one.
  for (uint32_t number = 0; number < MAX_CHANNELS_PER_DEVICE; ++number) {
    const std::optional<ReportedChannel> channel = reportedChannel(device, card, source, number);
    if (!channel || (limit != 0 && number >= limit)) return;

    std::string name = channel->name.substr(0, MAX_CHANNEL_NAME_LENGTH);
    auto node = names.canio_find_name_node({name, channel->interfaceChannel});
    if (node == names.end()) {
      // Only a device interface's name is reported as cut, once: when its node is added.
      if (source == Source::deviceInterface) {
        name = truncatedName(channel->name, MAX_CHANNEL_NAME_LENGTH,
                             "canio_update_channel_list_with_interfaces", "CANIO_CHANNEL_NAME");
      }
      node =
          names.insert(place, {.name = name,
                               .interfaceChannel = channel->interfaceChannel,
                               .source = source,
                               .timerEligible = canio_read_timer_eligibility(channel->driverName),
                               .openFlags = card.interfaceFlags});
    }
    if (source == Source::deviceInterface) {
      node->instanceId = device.instanceId;
      node->openFlags = card.interfaceFlags;
    }
    node->channelCount = channelCount;
    node->seen = true;
    place = std::next(node);
  }
}

bool canio_update_channel_list_with_interfaces(const DeviceInterface& device) {
  updateNamesOfDevice(device, Source::deviceInterface);
  return true;
}

}  // namespace

void canio_scan_channel_interfaces() {
  deviceNames().channels.markUnseen(Source::deviceInterface);
  EnumerateDeviceNodes(CHANNEL_INTERFACE_CLASS, canio_update_channel_list_with_interfaces);
}

void canio_build_nonpnp_names() {
  deviceNames().channels.markUnseen(Source::fixedDevice);
  for (const s_remote_driver_slot& driver : remoteDriverTable()) {
    if (!driver.present) continue;
    // The driver's last card is not a device: it takes the requests about remote devices.
    const int64_t deviceCount = std::min(int64_t{driver.maxCards} - 1, MAX_FIXED_DEVICES);
    for (int64_t number = 0; number < deviceCount; ++number) {
      const std::string link = driver.linkNameBase + std::to_string(number) + "NonPnp";
      if (const platform::UniqueHandle device = canio_open_by_name(link, OpenMark::marked)) {
        updateNamesOfDevice({link, "", device.get()}, Source::fixedDevice);
      }
    }
  }
}
