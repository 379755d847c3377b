// Ports that several threads use at once.
#include <atomic>
#include <thread>

#include "tests/ports/port_fixture.h"

namespace ports {
namespace {

using PortThreads = PortTest;

TEST_F(PortThreads, EveryFrameArrivesOnceAndInOrderWhileOtherPortsComeAndGo) {
  constexpr uint32_t FRAMES = 3000;  // Of each sender: more than the queue holds.
  sim::addDevice({.channels = 3});
  sim::addDevice({.canBus = 1});
  sim::setRecording(false);
  openDriver();
  const uint32_t receiver = openActive(4);

  const auto send = [](uint32_t channel) {
    const uint64_t mask = 1U << channel;
    const uint32_t port = openActive(mask);
    qzCanSetChannelMode(port, mask, 0, 0);
    for (uint32_t number = 0; number < FRAMES;) {
      const s_qz_bus_event message = frame(0x80000000 | channel << 16 | number);
      uint32_t count = 1;
      qzCanTransmit(port, mask, &count, &message);
      number += count;
      qzFlushReceiveQueue(port);  // Of the other sender's frames.
    }
    qzClosePort(port);
  };
  const std::jthread first(send, 0);
  const std::jthread second(send, 1);
  const std::jthread churn([](const std::stop_token& stop) {
    while (!stop.stop_requested()) qzClosePort(openActive(0b11000));
  });

  uint32_t expected[2] = {};
  while (expected[0] + expected[1] < 2 * FRAMES) {
    s_qz_bus_event events[64];
    uint32_t count = 64;
    qzReceive(receiver, &count, events);
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t id = events[i].tagData.msg.id;
      EXPECT_EQ(id & 0xFFFF, expected[id >> 16 & 1]++);
    }
  }
}

TEST_F(PortThreads, APortMayBeClosedUnderItsUsers) {
  sim::addDevice();
  sim::setRecording(false);
  openDriver();
  std::atomic<uint32_t> recordsRead = 0;

  const std::jthread withoutLock([&](const std::stop_token& stop) {
    s_qz_status_event event;
    while (!stop.stop_requested()) {
      recordsRead += qzStatusReceive(0, &event) == 0 ? 1 : 0;
      std::this_thread::yield();
    }
  });
  const std::jthread withLock([](const std::stop_token& stop) {
    auto record = Bytes(88).setU16(0, 0x440).get<s_qz_can_tx_event>();
    for (uint32_t sent = 0; !stop.stop_requested(); std::this_thread::yield()) {
      qzActivateChannel(0, 3, CAN, 0);
      qzCanTransmitEx(0, 1, 1, &sent, &record);
      qzGenerateSyncPulse(0, 1);
    }
  });
  for (int round = 0; round < 200 || recordsRead == 0; ++round) {
    const uint32_t port = openActive(3, 4);
    for (int count = 0; count < 20; ++count) sim::canBus().send({.id = 1});
    EXPECT_EQ(qzClosePort(port), 0);
  }
}

}  // namespace
}  // namespace ports
