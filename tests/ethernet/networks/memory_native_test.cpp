/*
 * Opens a network again and again while the first, then the second, then each later allocation
 * fails, and checks that no failed open leaves a segment file behind. The loop ends with the first
 * open that gets by without reaching the failing allocation.
 */
#include "tests/ethernet/networks/open_network.h"
#include "tests/support/allocations.h"

namespace {

using NetworkMemory = networks::NetworkTest;

TEST_F(NetworkMemory, NoFailedAllocationLeavesAPortOrADeviceOpen) {
  sim::NetworkDevice& device = sim::addNetworkDevice();
  openDriver();
  for (size_t failing = 1;; ++failing) {
    QZstatus status = QZ_SUCCESS;
    bool hasFailed = false;
    {
      // The watch ends with this block, so the checks after it can allocate freely.
      const support::AllocationWatch watch(failing);
      status = qzNetEthOpenNetwork("Net1", &network_, "test", 0, 0);
      hasFailed = watch.hasFailed();
    }
    if (!hasFailed) break;
    ASSERT_TRUE(status == 152 || status == 144) << failing;
    ASSERT_TRUE(device.segment(0).files().empty()) << failing;
  }
  EXPECT_EQ(network_, 0U);
}

}  // namespace
