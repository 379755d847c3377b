// The receive thread of a LIN port: starting it, sharing with it, and stopping it.
#include <thread>

#include "tests/buses/lin_fixture.h"

namespace {

using LinThread = LinTest;

// The first byte 8 makes it an event that the thread passes on unchanged, and the number sits
// where the event's data begins.
sim::Bytes numbered(uint32_t number) { return sim::Bytes(48).setU8(0, 8).setU32(16, number); }
uint32_t numberOf(const s_qz_bus_event& event) { return sim::Bytes::of(event).u32(16); }

TEST_F(LinThread, NothingIsLostOrReorderedUntilTheQueueIsFull) {
  ASSERT_EQ(open(), 0);
  QZhandle notification = nullptr;
  ASSERT_EQ(qzSetNotification(port, &notification, 1), 0);
  const auto level = [&] {
    // The thread moves events over in its own time, so a count taken earlier could be too low.
    sim::letThreadsCatchUp();
    uint32_t count = 0;
    EXPECT_EQ(qzGetReceiveQueueLevel(port, &count), 0);
    return count;
  };

  for (int round = 0; round < 2; ++round) {  // The second crosses the ring's end.
    for (uint32_t number = 0; number < 1023; ++number)
      ASSERT_TRUE(lin.channel(number % 2).push(numbered(number)));
    // With 1024 asked for at the opening, the queue holds 1023. The 9999 that follows finds no
    // room and is dropped, while the events already queued stay in order across both channels.
    EXPECT_EQ(level(), 1023U);
    EXPECT_TRUE(support::isSignalled(notification));
    ASSERT_TRUE(lin.channel(0).push(numbered(9999)));
    EXPECT_EQ(level(), 1023U);
    EXPECT_TRUE(support::isSignalled(notification));

    const auto events = received();
    ASSERT_EQ(events.size(), 1023U);
    for (uint32_t number = 0; number < 1023; ++number) ASSERT_EQ(numberOf(events[number]), number);
  }

  lin.channel(0).push(numbered(1));
  EXPECT_EQ(level(), 1U);
  // An activation empties the queue and takes the notification back.
  EXPECT_EQ(activate(), 0);
  EXPECT_EQ(level(), 0U);
  EXPECT_FALSE(support::isSignalled(notification));
}

TEST_F(LinThread, ALateThreadLeavesTheNextPortOfItsHandleAlone) {
  ASSERT_EQ(open(), 0);
  const uint32_t handle = port;
  {
    // Holds the old thread back while its handle is used again, and lets it go at the end of this
    // block. So the event pushed last already lies in the driver's queue of the new port when the
    // thread comes to life.
    const sim::HeldThreads late;
    close();
    EXPECT_EQ(sim::countHandles(sim::HandleKind::thread), 1U);
    EXPECT_EQ(qzLinSendRequest(handle, 1, 0), 113);
    // The LIN port cannot be opened while the old thread still lives, so the handle goes to a port
    // without a LIN side.
    EXPECT_EQ(open(), 255);

    // With this flag the port has no LIN side, and the application reads the driver's queue.
    ASSERT_EQ(openPort(port, 3, 0x20000002), 0);
    ASSERT_EQ(port, handle);
    ASSERT_TRUE(lin.channel(0).push(numbered(1)));
  }
  EXPECT_EQ(received().size(), 1U);
  close();
  EXPECT_EQ(open(), 0);  // Clears away what the late thread has left.
}

TEST_F(LinThread, AnOpenThatCannotStartItLeavesNothingBehind) {
  for (size_t nth = 1; nth <= 3; ++nth) {
    // Fails the first, second and third event in turn, so each later failure must give back what
    // the earlier steps made.
    sim::failCalls("CreateEventA", 8, 1, nth);
    EXPECT_EQ(open(), 255);
    sim::clearScript();
  }
  sim::failCalls("CreateThread", 8, 1);
  EXPECT_EQ(open(), 255);
  EXPECT_EQ(sim::openHandles(), std::vector<std::string>{});
}

TEST_F(LinThread, ItsDeviceMayBeUnplugged) {
  goOnBus();
  ASSERT_EQ(setParams(1, MASTER, 100000), 0);
  for (int count = 0; count < 500; ++count) lin.firmware(0).report({0x5F});
  lin.device().unplug();
  ASSERT_EQ(qzOpenDriver(), 0);  // Resets the record in which the thread notes those reports.

  EXPECT_NE(qzLinWakeUp(port, 1), 0);
  EXPECT_NE(qzDeactivateChannel(port, 3), 0);
  close();
  EXPECT_EQ(sim::openHandles(), std::vector<std::string>{});
}

TEST_F(LinThread, AnUnloadStopsItAndSwitchesHighSpeedOff) {
  allowOpenHandles();
  goOnBus();
  ASSERT_EQ(setParams(1, MASTER, 100000), 0);
  // The library closes the port itself while it unloads, so the fixture must not close it again.
  port = NO_PORT;
  unload();

  EXPECT_FALSE(lin.firmware(0).highSpeed);
  EXPECT_EQ(sim::countHandles(sim::HandleKind::thread), 0U);
  EXPECT_EQ(sim::countHandles(sim::HandleKind::event), 0U);
  lin.channel(0).push(numbered(1));
  sim::letThreadsCatchUp();  // One that was still there would run into the void.
}

TEST_F(LinThread, PortsComeAndGoOnSeveralThreads) {
  constexpr unsigned USERS = 3;
  for (unsigned user = 1; user < USERS; ++user) sim::addLinDevice();
  openDriver();
  sim::setRecording(false);

  // Each user has a device to itself: user 1 works on the masks 4 and 8, so only the library's own
  // state is shared.
  const auto useAPort = [](uint64_t master, uint64_t slave) {
    const s_qz_lin_channel_params params{MASTER, 100000, 2};
    const uint8_t data[] = {1, 2};
    uint32_t handle = NO_PORT;
    ASSERT_EQ(openPort(handle, master | slave), 0);
    EXPECT_EQ(qzLinSetChannelParams(handle, master, &params), 0);
    EXPECT_EQ(qzActivateChannel(handle, master | slave, 2, 0), 0);
    EXPECT_EQ(qzLinSetSlave(handle, slave, 5, data, 2, 0x200), 0);
    EXPECT_EQ(qzLinSendRequest(handle, master, 5), 0);
    s_qz_bus_event event{};
    EXPECT_TRUE(support::eventually([&] {
      uint32_t count = 1;
      return qzReceive(handle, &count, &event) == 0;
    }));
    EXPECT_EQ(event.tag, 20);
    EXPECT_EQ(qzClosePort(handle), 0);
  };
  std::vector<std::jthread> users;
  for (unsigned user = 0; user < USERS; ++user) {
    users.emplace_back([&, user] {
      for (int round = 0; round < 6; ++round) useAPort(1U << (2 * user), 2U << (2 * user));
    });
  }
  // Meanwhile the channel list grows, and ports that may be closing are asked.
  for (uint32_t round = 0; round < 20; ++round) {
    sim::addDevice();
    EXPECT_EQ(qzOpenDriver(), 0);
    // Fails whether the port is open or not, as the mask 0x3F names six channels and a request
    // takes just one.
    EXPECT_NE(qzLinSendRequest(round % USERS, 0x3F, 5), 0);
  }
}

TEST_F(LinThread, AFlushNeverOverlapsItsReads) {
  ASSERT_EQ(open(), 0);
  // If an assertion leaves the test early, the destructor of the jthread still asks for a stop and
  // joins.
  std::jthread device([&](const std::stop_token& stop) {
    for (uint32_t number = 1; !stop.stop_requested(); ++number) {
      if (!lin.channel(0).push(numbered(number)) || number % 64 == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  });

  // A flush in the midst of a read would set the driver's ring back, and repeat old events.
  uint32_t latest = 0;
  for (int flushes = 0; flushes < 300;) {
    s_qz_bus_event event;
    if (uint32_t count = 1; qzReceive(port, &count, &event) != 0) {
      std::this_thread::yield();
      continue;
    }
    // Numbers may be missing, since a flush throws events away, but none may come twice or go
    // back.
    ASSERT_GT(numberOf(event), latest);
    latest = numberOf(event);
    ASSERT_EQ(qzFlushReceiveQueue(port), 0);
    ++flushes;
  }
}

}  // namespace
