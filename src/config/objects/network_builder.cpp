// The network, switch, virtual-port and measurement-point records of a configuration object.

#include "config/objects/builders.h"
#include "config/objects/identity_digests.h"
#include "ethernet/networks/network_list.h"

namespace {

struct PlacedSegment {
  const KNetSegmentConfig& config;
  uint32_t networkIndex;
  uint32_t segmentIndex;
};

void addNetwork(KDriverConfigurationT2& object, const KNetwork& network) {
  NetworkWrapper wrapper;
  wrapper.record = {.name = object.driverConfigAddString(network.name),
                    .configError = static_cast<uint32_t>(network.configError),
                    .errorText = network.errorText.empty()
                                     ? nullptr
                                     : object.driverConfigAddString(network.errorText),
                    .word24 = 1};
  object.networks().add(wrapper);
  object.driverConfigDigestUpdate(DigestSlot::networks, identityDigest(network));
}

void addSwitch(KDriverConfigurationT2& object, const PlacedSegment& segment) {
  SwitchWrapper wrapper;
  wrapper.record = {.name = object.driverConfigAddString(segment.config.name),
                    .segmentIndex = segment.segmentIndex,
                    .networkIndex = segment.networkIndex,
                    .device = object.devices().find(segment.config.hwType, segment.config.hwIndex),
                    .segmentWord = segment.config.segmentWord};
  object.switches().add(wrapper);
  object.driverConfigDigestUpdate(DigestSlot::segments, identityDigest(segment.config));
}

// The switch's end of a virtual port: a port of the same name that cannot be connected. Or null.
const KNetMeasurementPoint* counterpartOf(const KNetVirtualPort& virtualPort,
                                          const KNetSegmentConfig& segment) {
  for (const KNetMeasurementPoint& port : segment.measurementPoints) {
    if (port.notConnectable && port.name == virtualPort.name) return &port;
  }
  return nullptr;
}

void addVirtualPorts(KDriverConfigurationT2& object, const PlacedSegment& segment) {
  for (const KNetVirtualPort& port : segment.config.virtualPorts) {
    VirtualPortWrapper wrapper;
    wrapper.record = {.name = object.driverConfigAddString(port.name),
                      .networkIndex = segment.networkIndex,
                      .segmentIndex = segment.segmentIndex};
    object.virtualPorts().add(wrapper, port.clockId);

    if (const KNetMeasurementPoint* counterpart = counterpartOf(port, segment.config))
      object.driverConfigDigestUpdate(DigestSlot::virtualPorts, bytesOf(counterpart->flagBit2));
    object.driverConfigDigestUpdate(DigestSlot::virtualPorts, identityDigest(port));
  }
  object.driverConfigDigestFinish(DigestSlot::virtualPorts);
}

void addMeasurementPoints(KDriverConfigurationT2& object, const PlacedSegment& segment) {
  const KNetSegmentConfig& config = segment.config;
  for (const KNetMeasurementPoint& port : config.measurementPoints) {
    if (port.notConnectable) continue;
    MeasurementPointWrapper wrapper;
    wrapper.record = {
        .name = object.driverConfigAddString(port.name),
        .networkIndex = segment.networkIndex,
        .segmentIndex = segment.segmentIndex,
        .channel = object.channels().find(config.hwType, config.hwIndex, port.hwChannel)};
    object.measurementPoints().add(wrapper,
                                   port.clockIds.empty() ? TsClockUuid{} : port.clockIds.front());
    object.driverConfigDigestUpdate(DigestSlot::measurementPoints, identityDigest(port));
  }
  object.driverConfigDigestFinish(DigestSlot::measurementPoints);
}

}  // namespace

// Each finish pads its digest's stream, so where the finishes stand is part of the result.
void kcanBuildNetworkConfig(KDriverConfigurationT2& object) {
  for (const auto& [name, network] : networkMap()) {
    const uint32_t networkIndex = object.networks().count();
    addNetwork(object, network);

    uint32_t segmentIndex = 0;
    for (const KNetSegmentConfig& config : network.segmentConfigs) {
      const PlacedSegment segment{config, networkIndex, segmentIndex++};
      addSwitch(object, segment);
      addVirtualPorts(object, segment);
      addMeasurementPoints(object, segment);
    }
    object.driverConfigDigestFinish(DigestSlot::segments);
  }
  object.driverConfigDigestFinish(DigestSlot::networks);

  object.networks().linkSwitches();
  object.switches().linkVirtualports();
  object.switches().linkMeasurementpoints();
}
