// Memory that runs out at any step. The leak sanitizer sees what is lost on the way.
#include "tests/robustness/failing_step.h"
#include "tests/support/allocations.h"

namespace robustness {
namespace {

using FailingAllocation = FailingStep;

TEST_P(FailingAllocation, IsReportedAndLeavesNothingBehind) {
  spoilEachStep([](size_t step, sim::Node& /*device*/, uint32_t channel) {
    QZstatus status = QZ_SUCCESS;
    bool hasFailed = false;
    {
      const support::AllocationWatch watch(step);
      status = GetParam()->run(channel);
      hasFailed = watch.hasFailed();
    }
    // A scan lists the devices of the other drivers when that of one fails.
    if (hasFailed && GetParam() != &family("Remote")) {
      EXPECT_NE(status, QZ_SUCCESS);
    }
    return hasFailed;
  });
}

INSTANTIATE_TEST_SUITE_P(, FailingAllocation, eachFamily(), nameOf);

}  // namespace
}  // namespace robustness
