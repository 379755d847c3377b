#include "ethernet/networks/segment_tables.h"

#include <algorithm>
#include <limits>

#include "core/io/device_request.h"
#include "core/lookup_table.h"
#include "core/text.h"
#include "ethernet/networks/segment.h"

using platform::Handle;

namespace {

constexpr uint32_t ETH_IOCTL_NET_GET_SEGMENT_TABLE = 0xD00020D4;
constexpr uint32_t ETH_IOCTL_NET_GET_PORT_MAP = 0xD0002128;
constexpr uint32_t ETH_IOCTL_NET_GET_SWITCH_TABLE = 0xD0002130;
constexpr uint32_t ETH_IOCTL_NET_GET_CLOCK_IDS = 0xD00021B8;

// The list of switches ends where the driver refuses an index, or here.
constexpr uint32_t MAX_SWITCH_COUNT = 256;

// How every entry for a port or a virtual port begins.
struct EntryHead {
  static constexpr uint16_t UNUSED = 0xFFFF;

  char nameField[32];
  uint16_t id;
  uint8_t value;  // Of a switch's port only.
  uint8_t byte35;

  std::string name() const { return std::string(terminableTextIn(nameField)); }
  bool isUsed() const { return id != UNUSED; }
  bool isUsedAndNamed() const { return isUsed() && nameField[0] != '\0'; }
};

struct VirtualPortEntry {
  EntryHead head;
  uint32_t flags;
  uint8_t bytes40[68];
};

struct PortEntry {
  EntryHead head;
  uint32_t flags;
  uint32_t number;
  uint32_t hwChannel;  // This and the next are `number`, unless the flags say otherwise.
  uint32_t portIndex;
  uint32_t features;
  uint8_t bytes56[52];

  bool hasPortIndex() const { return hasBit(flags, 30); }
  bool hasHwChannel() const { return hasBit(flags, 31) || (hasPortIndex() && hasBit(flags, 29)); }
};

struct s_eth_segment_table {
  uint32_t header[2];
  char name[32];
  VirtualPortEntry virtualPorts[64];
  PortEntry ports[128];
  uint32_t hwType;
  uint32_t hwIndex;
  uint32_t queueModeCapabilities;
  uint32_t word20788;
  uint32_t segmentWord;
  uint8_t bytes20796[56];
};
static_assert(sizeof(s_eth_segment_table) == 20852 && offsetof(s_eth_segment_table, ports) == 6952);

struct ClockIdList {
  uint32_t header[2];
  uint32_t count;
  std::array<uint32_t, 52> ids;
};
static_assert(sizeof(ClockIdList) == 220);

struct PortGroupEntry {
  uint16_t id;  // 0 when the entry is not used.
  uint8_t groupByte;
  uint8_t byte3;
  uint32_t members;  // One bit for each port index.
  uint32_t word8;
};

struct PortMapEntry {
  struct Block {
    uint8_t bytes[4];
    uint16_t word4;
    uint8_t bytes6[6];
  };

  uint32_t word0;
  uint16_t word4;
  uint16_t word6;
  uint8_t byte8;
  uint8_t byte9;
  uint16_t word10;
  uint32_t word12;
  Block blocks[4];
};

struct s_eth_port_map {
  uint32_t header[2];
  PortGroupEntry groups[32];
  std::array<PortMapEntry, 128> ports;
  uint8_t bytes8584[32];
};
static_assert(sizeof(s_eth_port_map) == 8616 && offsetof(s_eth_port_map, ports) == 392);

struct SwitchPortEntry {
  EntryHead head;
  uint8_t bytes36[32];
};

struct s_eth_switch_table {
  SwitchPortEntry virtualPorts[64];
  SwitchPortEntry ports[128];
  char name[64];
  uint32_t switchIndex;
  uint32_t flag;
  uint8_t bytes13128[32];
};
static_assert(sizeof(s_eth_switch_table) == 13160 && offsetof(s_eth_switch_table, name) == 13056);

uint64_t ethCoreMpFeatureFlags(const PortEntry& entry, uint32_t hwType) {
  // Older drivers do not report the third feature; there it goes with the kind of device.
  const bool thirdIsReported = hasBit(entry.features, 3);
  const bool hasThird = thirdIsReported
                            ? hasBit(entry.features, 2)
                            : isOneOf(hwType, {65, 66, 68, 70, 72, 89, 101, 107, 109, 121});
  return (entry.features & 0x3U) | (hasThird ? 0x4U : 0U);
}

KNetVirtualPort virtualPortOf(const VirtualPortEntry& entry) {
  return {.name = entry.head.name(),
          .id = entry.head.id,
          .flagBit2 = hasBit(entry.flags, 2),
          .removable = hasBit(entry.flags, 1)};
}

KNetMeasurementPoint measurementPointOf(const PortEntry& entry, uint32_t hwType) {
  return {.name = entry.head.name(),
          .id = entry.head.id,
          .hwChannel = entry.hasHwChannel() ? entry.hwChannel : entry.number,
          .portIndex = entry.hasPortIndex() ? entry.portIndex : entry.number,
          .notConnectable = hasBit(entry.flags, 0),
          .flagBit2 = hasBit(entry.flags, 2),
          .featureFlags = ethCoreMpFeatureFlags(entry, hwType),
          .clockIds = {}};
}

void readClockIds(KNetSegmentConfig& config, Handle device) {
  const bool hasClocks = std::ranges::any_of(config.measurementPoints, [](const auto& port) {
    return (port.featureFlags & PORT_FEATURE_CLOCKS) != 0;
  });
  ClockIdList list{};
  if (!hasClocks || canioIoctl(device, exchanging(ETH_IOCTL_NET_GET_CLOCK_IDS, list)) != QZ_SUCCESS)
    return;
  const auto ids = std::span(list.ids).first(std::min<size_t>(list.count, list.ids.size()));
  config.clockIds.assign(ids.begin(), ids.end());
}

KNetPortGroup portGroupOf(const PortGroupEntry& entry,
                          const std::vector<KNetMeasurementPoint>& ports) {
  KNetPortGroup group{entry.id, entry.groupByte, {}};
  for (unsigned index = 0; index < std::numeric_limits<uint32_t>::digits; ++index) {
    if (!hasBit(entry.members, index)) continue;
    for (const KNetMeasurementPoint& port : ports) {
      if (port.portIndex == index) group.portNames.push_back(port.name);
    }
  }
  return group;
}

std::array<uint16_t, 24> portMapValuesOf(const PortMapEntry& entry) {
  std::array<uint16_t, 24> values{entry.word4, entry.word6, entry.byte8, entry.word10};
  auto next = values.begin() + 4;
  for (const PortMapEntry::Block& block : entry.blocks) {
    // Applications expect the third and fourth byte the other way round.
    const uint16_t five[] = {block.bytes[0], block.bytes[1], block.bytes[3], block.bytes[2],
                             block.word4};
    next = std::ranges::copy(five, next).out;
  }
  return values;
}

void ethCoreReadPortMap(KNetSegmentConfig& config, Handle device) {
  s_eth_port_map map{};
  if (canioIoctl(device, exchanging(ETH_IOCTL_NET_GET_PORT_MAP, map)) != QZ_SUCCESS) return;
  for (const PortGroupEntry& entry : map.groups) {
    if (entry.id != 0) config.portGroups.push_back(portGroupOf(entry, config.measurementPoints));
  }
  for (KNetMeasurementPoint& port : config.measurementPoints) {
    if (port.portIndex < map.ports.size())
      port.portMapValues = portMapValuesOf(map.ports[port.portIndex]);
  }
}

KNetSwitch switchOf(const s_eth_switch_table& table) {
  KNetSwitch result{std::string(terminableTextIn(table.name)), table.flag != 0, {}, {}};
  for (const SwitchPortEntry& entry : table.virtualPorts) {
    if (entry.head.isUsed()) result.virtualPorts.push_back({entry.head.name(), entry.head.id});
  }
  for (const SwitchPortEntry& entry : table.ports) {
    if (entry.head.isUsed())
      result.ports.push_back({entry.head.name(), entry.head.id, entry.head.value});
  }
  return result;
}

void ethCoreReadSwitches(KNetSegmentConfig& config, Handle device) {
  for (uint32_t index = 0; index < MAX_SWITCH_COUNT; ++index) {
    s_eth_switch_table table{};
    table.switchIndex = index;
    if (canioIoctl(device, exchanging(ETH_IOCTL_NET_GET_SWITCH_TABLE, table)) != QZ_SUCCESS) return;
    if (table.name[0] != '\0') config.switches.push_back(switchOf(table));
  }
}

}  // namespace

SegmentReading readSegmentConfig(KNetSegmentConfig& config) {
  KNetSegment segment(config);
  if (ethCoreOpenSegmentDevice(segment) != QZ_SUCCESS) return SegmentReading::unreachable;
  const Handle device = segment.device.get();

  s_eth_segment_table table{};
  if (canioIoctl(device, exchanging(ETH_IOCTL_NET_GET_SEGMENT_TABLE, table)) != QZ_SUCCESS)
    return SegmentReading::unreachable;
  config.name = terminableTextIn(table.name);
  if (config.name.empty()) return SegmentReading::nameless;
  config.hwType = table.hwType;
  config.hwIndex = table.hwIndex;
  config.queueModeCapabilities = table.queueModeCapabilities;
  config.segmentWord = table.segmentWord;

  for (const VirtualPortEntry& entry : table.virtualPorts) {
    if (!entry.head.isUsedAndNamed()) continue;
    ethCoreNetGetVpClockUUid(segment, config.virtualPorts.emplace_back(virtualPortOf(entry)));
  }
  for (const PortEntry& entry : table.ports) {
    if (!entry.head.isUsedAndNamed()) continue;
    ethCoreNetGetMpClockUUid(
        segment, config.measurementPoints.emplace_back(measurementPointOf(entry, table.hwType)));
  }
  readClockIds(config, device);
  ethCoreReadPortMap(config, device);
  ethCoreReadSwitches(config, device);
  return SegmentReading::complete;
}
