#include <algorithm>
#include <atomic>
#include <thread>

#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

class BusThreads : public BusTest {
 protected:
  // Repeats the call on a second thread while port 0 comes and goes. A look into the port outside
  // the locks shows under the sanitizers.
  void expectSafeWhileClosing(uint32_t busType, const Call& call,
                              std::initializer_list<QZstatus> statuses) {
    plugIn(busType, 1);
    openByIndex({0});
    std::atomic<bool> done = false;
    std::atomic<uint32_t> calls = 0;
    std::thread caller([&] {
      for (; !done; ++calls) {
        const QZstatus status = call.run();
        EXPECT_NE(std::ranges::find(statuses, status), statuses.end())
            << call.text << ": " << status;
        std::this_thread::yield();
      }
    });
    for (int round = 0; round < 50; ++round) {
      openByIndex({0});
      channel(0).push(queueRecord(48, 1));
      for (const uint32_t before = calls; calls == before;) std::this_thread::yield();
    }
    done = true;
    caller.join();
  }
};

TEST_F(BusThreads, DaioCallsSurviveTheCloseOfTheirPort) {
  expectSafeWhileClosing(0x40, CALL(qzDAIOSetDigitalTrigger(0, 0, 1)), {0, 118});
}

TEST_F(BusThreads, DaioCommandsSurviveTheCloseOfTheirPort) {
  expectSafeWhileClosing(0x40, CALL(qzDAIORequestMeasurement(0, 0)), {113, 118});
}

TEST_F(BusThreads, Arinc429TransmitSurvivesTheCloseOfItsPort) {
  const s_qz_a429_message message{};
  uint32_t sent = 0;
  expectSafeWhileClosing(0x2000, CALL(qzA429Transmit(0, 0, 1, &sent, &message)), {0, 118});
}

TEST_F(BusThreads, ApiLimitationsSurviveTheCloseOfTheirPort) {
  s_qz_api_limitations record{4, 0, {}};
  expectSafeWhileClosing(4, CALL(qzGetApiLimitations(0, 0, &record)), {0, 118});
}

TEST_F(BusThreads, TimerBasedNotifySurvivesTheCloseOfItsPort) {
  const uint64_t value = 1;
  expectSafeWhileClosing(4, CALL(qzSetTimerBasedNotify(0, &value)), {0, 117, 118});
}

TEST_F(BusThreads, SentReceiveSurvivesTheCloseOfItsPort) {
  s_qz_sent_event event{};
  expectSafeWhileClosing(0x10000, CALL(qzSentReceive(0, &event)), {0, 10, 118});
}

TEST_F(BusThreads, SentReceiveDoesNotWaitForOtherCalls) {
  plugIn(0x10000);
  openByIndex({0});
  std::atomic<QZstatus> received = -1;
  std::thread reader;
  // The driver keeps a call, and with it the API lock, until the reader is through.
  sim::when(0xA0003810).reply([&](sim::Request& /*request*/) {
    const sim::Unlocked unlocked;
    reader = std::thread([&] {
      s_qz_sent_event event{};
      received = qzSentReceive(port, &event);
    });
    EXPECT_TRUE(support::eventually([&] { return received == 10; }));
  });
  ASSERT_EQ(qzSentSetMode(port, 0, 0, 0), 0);
  reader.join();
}

}  // namespace
}  // namespace buses
