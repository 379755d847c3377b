// What the ports need of memory and of the API lock, and what they do without them.
#include <future>

#include "core/channels/channel_list.h"
#include "core/export_frame.h"
#include "tests/ports/port_fixture.h"
#include "tests/support/allocations.h"

namespace ports {
namespace {

using PortResources = PortTest;

// Fails the call's first allocation, then its second, and so on, until the call gets through.
template <typename Call, typename Check>
void failEachAllocation(Call call, Check checkAfterFailure) {
  for (size_t failing = 1;; ++failing) {
    QZstatus status = QZ_SUCCESS;
    bool hasFailed = false;
    {
      const support::AllocationWatch watch(failing);
      status = call();
      hasFailed = watch.hasFailed();
    }
    if (!hasFailed) {
      EXPECT_EQ(status, 0);
      EXPECT_GT(failing, 1U);
      return;
    }
    SCOPED_TRACE(failing);
    ASSERT_TRUE(status == 144 || status == 152) << status;
    ASSERT_EQ(sim::countHandles(sim::HandleKind::device), 0U);
    checkAfterFailure();
  }
}

TEST_F(PortResources, ADiscoveryThatRanOutOfMemoryIsCompletedByTheNext) {
  sim::addDevice({.attachment = sim::Attachment::interfaceLinks, .hwType = 10});
  sim::addDevice({.attachment = sim::Attachment::throughInterface, .hwType = 20});
  sim::addDevice({.attachment = sim::Attachment::registry, .hwType = 30});
  load();
  failEachAllocation(qzOpenDriver, [this] {
    EXPECT_EQ(qzOpenDriver(), 0);
    std::vector<uint32_t> found;
    for (const s_canio_channel& record : channelList())
      found.push_back(record.present ? record.hwType + record.hwChannel : 0);
    EXPECT_EQ(found, (std::vector<uint32_t>{10, 11, 20, 21, 30, 31}));
    unload();
    load();
  });
}

TEST_F(PortResources, AnOpenThatRunsOutOfMemoryLeavesNoPort) {
  sim::addStatusPort(sim::addDevice());
  openDriver();
  uint32_t port = 7;
  const auto nothingIsLeft = [&] {
    EXPECT_EQ(port, NO_PORT);
    EXPECT_EQ(qzClosePort(0), 118);
  };
  failEachAllocation(
      [&] {
        uint64_t permissions = 3;
        return qzOpenPort(&port, "a name too long for a short string", 3, &permissions, 0, 3, CAN);
      },
      nothingIsLeft);
  EXPECT_EQ(qzClosePort(port), 0);
  failEachAllocation([&] { return qzCreatePort(&port, "test", 0, 4, 0x20000); }, nothingIsLeft);
}

TEST_F(PortResources, TransmittingAndReceivingAllocateNothing) {
  sim::addDevice({.channels = 2});
  openDriver();
  const uint32_t classic = openActive(1, 3);
  const uint32_t fd = openActive(2, 4);
  s_qz_bus_event event = frame(1);
  auto record = Bytes(88).setU16(0, 0x440).get<s_qz_can_tx_event>();
  s_qz_can_rx_event received;
  uint32_t count = 1;

  std::array<QZstatus, 4> statuses{};
  size_t allocations = 0;
  {
    const support::AllocationWatch watch;
    statuses = {qzCanTransmit(classic, 1, &count, &event),
                qzCanTransmitEx(fd, 2, 1, &count, &record), qzReceive(classic, &count, &event),
                qzCanReceive(fd, &received)};
    allocations = watch.count();
  }
  EXPECT_EQ(statuses, (std::array<QZstatus, 4>{}));
  EXPECT_EQ(allocations, 0U);
}

TEST_F(PortResources, AStatusReceiveDoesNotWaitForTheApiLock) {
  sim::addDevice();
  openDriver();
  const uint32_t port = openActive(1, 4);
  sim::canBus().send({.id = 1});

  s_qz_status_event event;
  std::future<QZstatus> status;  // Outlives the lock, so that a reader that does wait can end.
  const ApiLock lock;
  status = std::async(std::launch::async, qzStatusReceive, port, &event);
  ASSERT_EQ(status.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(status.get(), 0);
}

}  // namespace
}  // namespace ports
