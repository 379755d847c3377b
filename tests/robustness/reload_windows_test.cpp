// The DLL, loaded and unloaded for days on end.
#include "tests/robustness/full_bench.h"

#include <windows.h>

namespace robustness {
namespace {

using Reload = support::LibraryTest;

// Those of the DLL's runtime included, which the simulator does not see. Wine cannot count them.
int countRealHandles() {
  int count = 0;
  for (uintptr_t value = 4; value < 0x2000; value += 4) {
    DWORD flags = 0;
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != FALSE) ++count;
  }
  return count;
}

TEST_F(Reload, AHundredRoundsLeaveTheHandlesWhereTheyWere) {
  plugInEverything();
  sim::setRecording(false);
  std::vector<uint32_t> channels;
  const auto round = [&] {
    openDriver();
    for (size_t turn = 0; turn < families().size(); ++turn) {
      const Family& each = families()[turn];
      if (turn == channels.size()) channels.push_back(each.findChannel());
      EXPECT_EQ(each.run(channels[turn]), QZ_SUCCESS) << each.name;
    }
    unload();
  };

  // This program and Windows' own DLLs make a few handles at first use.
  for (int count = 0; count < 5; ++count) round();
  const int before = countRealHandles();
  ASSERT_GT(before, 0);
  for (int count = 0; count < 100 && !HasFailure(); ++count) round();
  EXPECT_EQ(countRealHandles(), before);
}

}  // namespace
}  // namespace robustness
