#include "tests/support/allocations.h"

#include "tests/support/fixture.h"

namespace {

using Allocations = support::LibraryTest;

TEST_F(Allocations, TheWatchFailsTheNthAndOverlooksTheSimulator) {
  size_t counted = 0;
  void* first = nullptr;
  void* second = nullptr;
  {
    const support::AllocationWatch watch(2);
    sim::recordTraceLine("a line that is too long to be stored without an allocation");
    first = operator new(1, std::nothrow);
    second = operator new(1, std::nothrow);
    counted = watch.count();
  }
  EXPECT_EQ(counted, 2U);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  operator delete(first);
}

}  // namespace
