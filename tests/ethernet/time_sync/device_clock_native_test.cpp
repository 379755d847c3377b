// The entry that stands for the clock of a device that the time-sync service does not list.
#include "ethernet/time_sync/domain.h"
#include "tests/support/fixture.h"

namespace {

using DeviceClock = support::LibraryTest;
using sim::Bytes;

TEST_F(DeviceClock, ADeviceClockIsItsOwnMasterInEveryIdentity) {
  sim::addDevice({.hwType = 60, .hwIndex = 3, .articleNumber = 7100, .serialNumber = 42});
  openDriver();
  const std::optional<TsClockEntry> clock = tsCoreGetPseudoClock(deviceClockIndex(60, 3));
  ASSERT_TRUE(clock);
  const Bytes identity = Bytes(44).setU32(0, 1).setU32(4, 7100).setU32(8, 42);
  EXPECT_EQ(Bytes::of(*clock), Bytes(588)
                                   .setBytes(16, identity)
                                   .setBytes(60, identity)
                                   .setBytes(104, identity)
                                   .setU32(148, 4)
                                   .setU32(300, 7));
}

}  // namespace
