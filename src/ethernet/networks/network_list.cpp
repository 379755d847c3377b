#include "ethernet/networks/network_list.h"

#include <algorithm>
#include <optional>

#include "core/channels/channel_list.h"
#include "core/trace.h"
#include "ethernet/networks/network_devices.h"
#include "ethernet/networks/segment_tables.h"

namespace {

bool hasItsChannels(const KNetSegmentConfig& segment) {
  return canio_find_channel_by_hw(segment.hwType, segment.hwIndex) != nullptr &&
         std::ranges::all_of(segment.measurementPoints, [&](const KNetMeasurementPoint& port) {
           return port.notConnectable ||
                  canio_find_channel_by_type_index_channel(channelList(), segment.hwType,
                                                           segment.hwIndex, port.hwChannel);
         });
}

void readSegments(KNetwork& network, const std::vector<KNetSegmentReference>& references) {
  for (const KNetSegmentReference& reference : references) {
    KNetSegmentConfig segment;
    static_cast<KNetSegmentReference&>(segment) = reference;
    const SegmentReading reading = readSegmentConfig(segment);
    if (reading == SegmentReading::unreachable) continue;
    if (reading == SegmentReading::nameless) {
      TRACE(QZ_INIT, "buildNetworkList: segment name invalid!\n");
      return;
    }
    if (hasItsChannels(segment)) {
      network.segmentConfigs.push_back(std::move(segment));
    } else {
      TRACE_PLAIN(INIT, "suppress segment %s/%s because validation against channel list failed\n",
                  network.name.c_str(), segment.name.c_str());
    }
  }
}

struct NameClash {
  NetworkConfigError error;
  const char* kind;
  std::string name;
};

// Both may be the same segment.
std::optional<NameClash> findNameClash(const KNetSegmentConfig& first,
                                       const KNetSegmentConfig& second) {
  using enum NetworkConfigError;
  const bool sameLink = first.linkName == second.linkName;
  const auto hasNamesake = [sameLink](const auto& port, const auto& others) {
    return std::ranges::any_of(others, [&](const auto& other) {
      const bool isItself = sameLink && other.id == port.id;
      return !isItself && other.name == port.name;
    });
  };

  if (!sameLink && first.name == second.name)
    return NameClash{duplicateSegmentName, "segment", first.name};
  for (const KNetVirtualPort& virtualPort : first.virtualPorts) {
    if (hasNamesake(virtualPort, second.virtualPorts))
      return NameClash{duplicatePortName, "vp", virtualPort.name};
    for (const KNetMeasurementPoint& port : first.measurementPoints) {
      if (!port.notConnectable && port.name == virtualPort.name)
        return NameClash{duplicatePortName, "port", port.name};
    }
  }
  for (const KNetMeasurementPoint& port : first.measurementPoints) {
    if (hasNamesake(port, second.measurementPoints))
      return NameClash{duplicateMeasurementPointName, "mp", port.name};
  }
  return std::nullopt;
}

// Applications find segments and ports by name, so a name that is used twice spoils the network.
void recordFirstNameClash(KNetwork& network) {
  for (const KNetSegmentConfig& first : network.segmentConfigs) {
    for (const KNetSegmentConfig& second : network.segmentConfigs) {
      if (const std::optional<NameClash> clash = findNameClash(first, second)) {
        network.configError = clash->error;
        network.errorText =
            stringPrintf("Error: duplicate %s name: '%s'", clash->kind, clash->name.c_str());
        return;
      }
    }
  }
}

}  // namespace

QZstatus buildNetworkList() {
  ethCoreEnumerateNetworkDevices();
  networkMap().clear();
  for (const auto& [name, references] : networkDiscoveryMap()) {
    KNetwork network;
    network.name = name;
    readSegments(network, references);
    if (network.segmentConfigs.empty()) continue;
    recordFirstNameClash(network);
    networkMap().emplace(name, std::move(network));
  }
  return QZ_SUCCESS;
}
