// A driver that fails at any step, and a device that is unplugged at any step.
#include <set>

#include "tests/robustness/failing_step.h"

namespace robustness {
namespace {

using FailingRequest = FailingStep;

// Requests whose failure is passed over on purpose.
const std::set<uint32_t> DISPENSABLE = {
    0x80002094, 0xD000212C,  // A port can do without the application's name.
    0x80002134, 0x80002144,  // A queue that cannot be connected is paired.
    0x80002440, 0x80002168,  // Another device writes the registry; a clock's identity is made up.
};

// Requests of searches: what does not answer them is not found.
const std::set<uint32_t> OF_SEARCHES = {
    0x8000209C, 0x800020A0, 0x80002014, 0x800020C0,  // A channel's description.
    0x800020D0, 0x8000216C, 0x80002C30, 0xD00020D0,  // Links, status ports, clocks, networks.
    0xB0003804, 0xB0003814, 0xB0003818, 0xB0003840,  // Remote channels and devices.
};

// LIN does not look at its flush, nor at some datagrams of its start and stop.
const std::set<uint32_t> OF_LIN = {0x80002074, 0x800020F4};

bool mayFailUnreported(const Family& tested, uint32_t code) {
  return DISPENSABLE.contains(code) || (tested.searches && OF_SEARCHES.contains(code)) ||
         (&tested == &family("Lin") && OF_LIN.contains(code));
}

void expectReportedOrDispensable(const Family& family, QZstatus status, uint32_t error) {
  if (status != QZ_SUCCESS) return;
  for (const sim::RecordedRequest& request : sim::requests()) {
    EXPECT_TRUE(request.error != error || mayFailUnreported(family, request.code))
        << std::hex << request.code << " failed unreported";
  }
  for (const sim::RecordedOpen& open : sim::opens()) {
    EXPECT_TRUE(open.error != error || family.searches) << open.path << " failed unreported";
  }
}

TEST_P(FailingRequest, IsReportedAndLeavesNothingBehind) {
  spoilEachStep([](size_t step, sim::Node& /*device*/, uint32_t channel) {
    sim::failStep(step, sim::error::GENERAL_FAILURE);
    expectReportedOrDispensable(*GetParam(), GetParam()->run(channel), sim::error::GENERAL_FAILURE);
    return !sim::isStepFaultWaiting();
  });
}

TEST_P(FailingRequest, OfAnUnpluggedDeviceLikewise) {
  spoilEachStep([](size_t step, sim::Node& device, uint32_t channel) {
    sim::unplugAtStep(step, device);
    expectReportedOrDispensable(*GetParam(), GetParam()->run(channel),
                                sim::error::DEVICE_NOT_CONNECTED);
    return !sim::isStepFaultWaiting();
  });
}

INSTANTIATE_TEST_SUITE_P(, FailingRequest, eachFamily(), nameOf);

}  // namespace
}  // namespace robustness
