// An Ethernet device that publishes networks.
#pragma once

#include <string>
#include <vector>

#include "sim/drivers/ethernet/segment.h"

namespace sim {

constexpr uint32_t BUS_ETHERNET = 0x1000;

// Networks of the same name on several devices are one network.
struct NetworkPlan {
  std::string name;
  std::vector<SegmentPlan> segments;
};

struct NetworkDevicePlan {
  std::vector<NetworkPlan> networks = {
      {"Net1", {{"SwitchA", {"VirtualA"}, {"PortA1", "PortA2"}}, {"SwitchB", {}, {"PortB1"}}}}};
  bool throughInterface = false;  // Otherwise each segment has links of its own.
  bool byReference = false;       // Its driver reads frames from the application's memory.
  uint32_t hwType = 100;
};

class NetworkDevice {
 public:
  explicit NetworkDevice(const NetworkDevicePlan& plan);  // Use addNetworkDevice.

  // It has one Ethernet channel for each port.
  Device& device() const { return device_; }
  // Counted through all networks.
  Segment& segment(size_t number) const;

  Bytes networkTable;  // The driver's reply, 1196 bytes; change any word by its offset.

 private:
  Segment* findSegment(uint32_t networkIndex, uint32_t segmentIndex) const;
  void grantAccess(Request& request) const;

  Device& device_;
  std::vector<std::vector<Segment*>> networks_;
};

NetworkDevice& addNetworkDevice(const NetworkDevicePlan& plan = {});

}  // namespace sim
