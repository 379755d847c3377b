// Time synchronisation when memory runs out.
#include "core/clock_list.h"
#include "sim/drivers/time_sync/service.h"
#include "tests/support/allocations.h"
#include "tests/support/fixture.h"

namespace {

using TimeSyncMemory = support::LibraryTest;

TEST_F(TimeSyncMemory, TheClockListIsLeftShortWithoutAnException) {
  sim::TimeSyncService& service = sim::addTimeSyncService();
  for (int clock = 0; clock < 3; ++clock) service.addClock(sim::addDevice({.channels = 1}));
  openDriver();
  for (size_t failing = 1;; ++failing) {
    const support::AllocationWatch watch(failing);
    tsCoreUpdateClockList();
    if (!watch.hasFailed()) break;
  }
  EXPECT_EQ(tsClockList().size(), 3U);
}

TEST_F(TimeSyncMemory, NoFailedAllocationLeavesAClockOpen) {
  const sim::TimeSyncService& service = sim::addTimeSyncService();
  openDriver();
  uint32_t clock = 0;
  for (size_t failing = 1;; ++failing) {
    {
      const support::AllocationWatch watch(failing);
      qzTsCreateClock(&clock, QZ_TS_DEFAULT_DOMAIN, QZ_TS_CLOCK_TYPE, QZ_TS_API_VERSION);
      if (!watch.hasFailed()) break;
    }
    ASSERT_EQ(clock, QZ_INVALID_PORT_HANDLE) << failing;
    ASSERT_TRUE(service.provider().files().empty()) << failing;
  }
  EXPECT_EQ(clock, 0U);
  EXPECT_EQ(qzTsDestroyClock(clock), 0);
}

}  // namespace
