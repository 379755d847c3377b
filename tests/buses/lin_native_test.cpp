// What LIN does with memory.
#include "tests/buses/lin_fixture.h"
#include "tests/support/allocations.h"

namespace {

using LinMemory = LinTest;

TEST_F(LinMemory, MovingAnEventAllocatesNothing) {
  goOnBus();
  const sim::Bytes message{0x98, 1};
  const std::function<bool()> arrives = [this] {
    s_qz_bus_event event;
    uint32_t count = 1;
    return qzReceive(port, &count, &event) == 0;
  };
  const support::AllocationWatch watch;
  lin.firmware(0).report(message);
  const bool arrived = support::eventually(arrives);
  EXPECT_EQ(watch.count(), 0U);
  EXPECT_TRUE(arrived);
}

TEST_F(LinMemory, AnOpenSurvivesEachFailingAllocation) {
  for (size_t nth = 1; port == NO_PORT; ++nth) {
    ASSERT_EQ(sim::openHandles(), std::vector<std::string>{}) << nth;
    ASSERT_LT(nth, 1000U);
    const support::AllocationWatch watch(nth);
    open();
  }
}

// Its entries are longer than a datagram, and its queue is not one that the thread reads.
TEST_F(LinMemory, APortOfVersion4SendsNoStrayBytes) {
  sim::when(sim::code::TRANSMIT).fail(sim::error::NOT_READY);
  EXPECT_EQ(openPort(port, 1, 2, 4), 255);
  EXPECT_EQ(sim::lastRequest(sim::code::TRANSMIT).in.slice(12, 88),
            sim::Bytes(88).setU8(0, 12).setU8(16, 0x71));
}

}  // namespace
