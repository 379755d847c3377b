// The end of a process, at which Windows kills the receive thread before it unloads the library.
#include <cstdlib>

#include "tests/buses/lin_fixture.h"

namespace {

using LinDeathTest = LinTest;

TEST_F(LinDeathTest, AProcessMayEndWithAPortOpen) {
  const auto endInTheMidstOfWork = [this] {
    goOnBus();
    const QZstatus status = setParams(1, MASTER, 100000);
    for (int count = 0; count < 1000; ++count) lin.firmware(0).report({0x98, 1});
    std::_Exit(status == 0 ? 42 : 1);
  };
  EXPECT_EXIT(endInTheMidstOfWork(), testing::ExitedWithCode(42), "");
}

}  // namespace
