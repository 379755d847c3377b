#include <future>

#include "core/export_frame.h"
#include "tests/config/tools/tool_locations.h"
#include "tests/support/fixture.h"

namespace {

using ToolsAndTheLock = support::LibraryTest;

TEST_F(ToolsAndTheLock, ALaunchDoesNotTakeTheApiLock) {
  registerLogTool("C:");
  load();
  for (const auto popUp : {qzPopupHwConfig, qzPopupLogHwConfig}) {
    std::future<QZstatus> launch;  // Outlives the lock, so that a launch that waits for it ends.
    const ApiLock lock;
    launch = std::async(std::launch::async, popUp, nullptr, 1000);
    ASSERT_EQ(launch.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(launch.get(), 0);
  }
}

}  // namespace
