// The Ethernet networks as their devices describe them.
//
// A network is made of segments, each a switch or an interface of one device. A segment has virtual
// ports, through which an application sends, and ports, which it may watch as measurement points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kqzapi/types.h"

// Set in a segment's `flags` when its driver reads frames from the application's own memory.
constexpr uint32_t SEND_BY_REFERENCE = 0x2;

// How the device of a segment is reached.
struct KNetSegmentReference {
  std::string linkName;  // Base of the device links, or the path of the device interface.
  uint32_t flags = 0;    // The `interfaceFlags` of the network device.
  uint32_t id = 0;       // Tells the segments behind one device interface apart.
};

struct KNetVirtualPort {
  std::string name;
  uint16_t id = 0;
  bool flagBit2 = false;
  bool removable = false;  // Does not outlive a deactivation of its network.
  TsClockUuid clockId{};
};

using KNetClockUuidEntry = TsClockUuid;

// Set in `featureFlags` of a port that has clocks of its own.
constexpr uint64_t PORT_FEATURE_CLOCKS = 0x1;

struct KNetMeasurementPoint {
  std::string name;
  uint16_t id = 0;
  uint32_t hwChannel = 0;
  uint32_t portIndex = 0;  // Its place in the segment's port map.
  bool notConnectable = false;
  bool flagBit2 = false;
  uint64_t featureFlags = 0;
  std::array<uint16_t, 24> portMapValues{};
  std::vector<KNetClockUuidEntry> clockIds;
};

struct KNetPortGroup {
  uint16_t id = 0;
  uint8_t groupByte = 0;
  std::vector<std::string> portNames;
};

struct KNetSwitch {
  struct VirtualPort {
    std::string name;
    uint16_t id = 0;
  };
  struct Port {
    std::string name;
    uint16_t id = 0;
    uint8_t value = 0;
  };

  std::string name;
  bool flag = false;
  std::vector<VirtualPort> virtualPorts;
  std::vector<Port> ports;
};

// What a segment's description and an open segment have in common.
struct KNetSegmentIdentity : KNetSegmentReference {
  std::string name;
  uint32_t hwType = 0;
  uint32_t hwIndex = 0;
  uint32_t queueModeCapabilities = 0;
  std::vector<uint32_t> clockIds;

  bool isOnDevice(uint32_t type, uint32_t index) const {
    return hwType == type && hwIndex == index;
  }
  bool isOnDeviceOf(const KNetSegmentIdentity& other) const {
    return isOnDevice(other.hwType, other.hwIndex);
  }
};

struct KNetSegmentConfig : KNetSegmentIdentity {
  uint32_t segmentWord = 0;
  std::vector<KNetVirtualPort> virtualPorts;
  std::vector<KNetMeasurementPoint> measurementPoints;
  std::vector<KNetPortGroup> portGroups;
  std::vector<KNetSwitch> switches;
};

enum class NetworkConfigError : uint32_t {
  none,
  duplicateSegmentName,
  duplicatePortName,
  duplicateMeasurementPointName,
};

struct KNetwork {
  std::string name;
  NetworkConfigError configError = NetworkConfigError::none;  // With one, it cannot be opened.
  std::string errorText;
  std::vector<KNetSegmentConfig> segmentConfigs;
};
