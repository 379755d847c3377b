/*
 * Builds a simulated Ethernet device from a plan and publishes its networks in one table. The
 * constructor creates the device, then makes the segments and fills the table along the way, and
 * last registers the handlers. A handle reaches a segment in one of two ways: it asks for the
 * segment's link, or an access request on the device moves it there. Both look the segment up with
 * `findSegment`. The handlers hold `this`, so the object must stay in place as long as the device
 * serves requests.
 */
#include "sim/drivers/ethernet/network_device.h"

namespace sim {
namespace {

enum Code : uint32_t {
  SEGMENT_LINK = 0xD00020B0,
  NETWORK_TABLE = 0xD00020D0,
  TSN_INFORMATION = 0xD0002194,
};

// Not 0, so that a network's number cannot pass for its index.
constexpr uint32_t FIRST_NETWORK_NUMBER = 10;

// The ports are added up first because the device gets its channel count on creation. The default
// plan gives three channels, and a plan without ports still gets one.
Device& addDeviceFor(const NetworkDevicePlan& plan) {
  size_t ports = 0;
  for (const NetworkPlan& network : plan.networks) {
    for (const SegmentPlan& segment : network.segments) ports += segment.ports.size();
  }
  Device& device = addDevice({.attachment = plan.throughInterface ? Attachment::throughInterface
                                                                  : Attachment::interfaceLinks,
                              .driver = "simnet",
                              .model = "Simulated Ethernet Switch",
                              .hwType = plan.hwType,
                              .channels = std::max(static_cast<uint32_t>(ports), 1U),
                              .busType = BUS_ETHERNET});
  if (plan.byReference) device.card.setBits(332, 0x2);
  return device;
}

}  // namespace

NetworkDevice::NetworkDevice(const NetworkDevicePlan& plan)
    : networkTable(1196), device_(addDeviceFor(plan)) {
  uint32_t segmentCount = 0;
  uint32_t portCount = 0;
  for (const NetworkPlan& network : plan.networks) {
    const auto index = static_cast<uint32_t>(networks_.size());
    // Entries take 72 bytes from 12 on, so the second network's starts at 84. Sixteen of them end
    // at 1164.
    const size_t entry = 12 + size_t{index} * 72;
    networkTable.setU32(8, index + 1).setText(entry, network.name);
    networkTable.setU32(entry + 32, FIRST_NETWORK_NUMBER + index);
    networkTable.setU32(entry + 36, static_cast<uint32_t>(network.segments.size()));

    std::vector<Segment*>& segments = networks_.emplace_back();
    for (const SegmentPlan& each : network.segments) {
      // `portCount` is still the sum of the earlier segments here, which makes it this segment's
      // first channel: 0 for SwitchA and 2 for SwitchB in the default plan.
      auto& added = make<Segment>(device_, network.name, each, segmentCount++, portCount);
      portCount += static_cast<uint32_t>(each.ports.size());
      segments.push_back(&added);
      if (!plan.throughInterface) addInstanceLinks(added.name(), added);
    }
  }

  DeviceObject& control = device_.control();
  control.on(NETWORK_TABLE, 1196, 1196, [this](Request& request) {
    if (request.in.u32(1164) != 1) return request.fail(error::INVALID_PARAMETER);
    request.out.setBytes(0, networkTable);
  });
  if (plan.throughInterface) {
    control.on(code::REQUEST_ACCESS, 60, 60, [this](Request& request) { grantAccess(request); });
  } else {
    control.on(SEGMENT_LINK, 528, 528, [this](Request& request) {
      // A number below 10 wraps to a huge index, which the range check turns down.
      const Segment* found =
          findSegment(request.in.u32(8) - FIRST_NETWORK_NUMBER, request.in.u32(12));
      if (found == nullptr) return request.fail(error::INVALID_PARAMETER);
      request.out.setText(16, found->name());
    });
  }
  device_.on(TSN_INFORMATION, 72, 72, [](Request& request) {
    request.out.setU32(8, 1).setU32(12, 2).setU32(16, 3).setU32(20, 4);
  });
}

Segment& NetworkDevice::segment(size_t number) const {
  for (const std::vector<Segment*>& segments : networks_) {
    if (number < segments.size()) return *segments[number];
    // With networks of two and one segments, number 2 becomes 0 here and picks the first segment
    // of the second.
    number -= segments.size();
  }
  halt(device_.name() + " has too few segments");
}

Segment* NetworkDevice::findSegment(uint32_t networkIndex, uint32_t segmentIndex) const {
  const bool exists =
      networkIndex < networks_.size() && segmentIndex < networks_[networkIndex].size();
  return exists ? networks_[networkIndex][segmentIndex] : nullptr;
}

void NetworkDevice::grantAccess(Request& request) const {
  const bool wantsSegment = request.in.u32(0) == 2;
  if (!wantsSegment) return device_.grantAccess(request);
  // This request names the network by its index from 0, not by the number from 10 that the table
  // shows.
  Segment* found = findSegment(request.in.u16(10), request.in.u16(8));
  if (found == nullptr || request.in.u32(4) != 2 || request.in.u32(12) != 1)
    return request.fail(error::INVALID_PARAMETER);
  request.file.moveTo(*found, "");
}

NetworkDevice& addNetworkDevice(const NetworkDevicePlan& plan) { return make<NetworkDevice>(plan); }

}  // namespace sim
