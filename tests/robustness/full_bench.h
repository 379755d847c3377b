// Simulated hardware for every family, and one typical sequence of calls for each.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tests/support/fixture.h"

namespace robustness {

// Keeps the first failure of a sequence. A sequence goes on after one, as a careless application
// would, and so always gets to its closing calls.
class Outcome {
 public:
  void operator<<(QZstatus status) {
    if (firstFailure_ == QZ_SUCCESS && status != QZ_ERR_QUEUE_IS_EMPTY) firstFailure_ = status;
  }
  QZstatus firstFailure() const { return firstFailure_; }

 private:
  QZstatus firstFailure_ = QZ_SUCCESS;
};

struct Family {
  const char* name;
  // Of its device, whose two channels accept all the family's requests. No two have the same.
  uint32_t hwType;
  // Answers what can be unplugged.
  sim::Node& (*plugIn)(uint32_t hwType);
  // Allocates nothing itself.
  void (*sequence)(Outcome& outcome, uint32_t firstChannel);
  // Whether it looks for devices, to which one that does not answer is simply not there.
  bool searches = false;

  // The index of the device's first channel.
  uint32_t findChannel() const;
  QZstatus run(uint32_t firstChannel) const;
};

std::span<const Family> families();
const Family& family(std::string_view name);

// The hardware of all families. It includes the network "Net1" (segment "SwitchA" with "VirtualA"
// and "PortA1"), the time-synchronisation service, status ports, and two remote devices.
void plugInEverything();

}  // namespace robustness
