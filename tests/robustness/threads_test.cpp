// The whole library under several threads.
#include <atomic>
#include <cstring>
#include <thread>

#include "tests/robustness/full_bench.h"

namespace robustness {
namespace {

using Threads = support::LibraryTest;

TEST_F(Threads, EightUsePortsOfAllFamiliesBesideDiscoverySnapshotsAndScans) {
  constexpr size_t USERS = 8;
  constexpr int ROUNDS = 10;
  plugInEverything();
  sim::setRecording(false);
  openDriver();
  std::vector<std::pair<const Family*, uint32_t>> withPorts;
  for (const Family& each : families()) {
    if (&each != &family("Configuration") && &each != &family("Remote"))
      withPorts.emplace_back(&each, each.findChannel());
  }

  const auto keepRunning = [](const std::stop_token& stop, const Family* each) {
    do {
      EXPECT_EQ(each->run(0), QZ_SUCCESS) << each->name;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // The API lock is not fair.
    } while (!stop.stop_requested());
  };
  const std::jthread snapshots(keepRunning, &family("Configuration"));
  const std::jthread scans(keepRunning, &family("Remote"));

  // Each family has one user, since its sequence needs init access.
  std::vector<std::jthread> users;
  for (size_t user = 0; user < USERS; ++user) {
    users.emplace_back([&withPorts, user] {
      for (int round = 0; round < ROUNDS; ++round) {
        for (size_t turn = user; turn < withPorts.size(); turn += USERS) {
          const auto [each, channel] = withPorts[turn];
          const QZstatus status = each->run(channel);
          // qzOpenDriver drops the modification of a default configuration that is under way.
          if (each == &family("Ethernet") && status == QZ_ERR_HW_NOT_PRESENT) continue;
          EXPECT_EQ(status, QZ_SUCCESS) << each->name;
        }
      }
    });
  }
}

// A driver at full speed, which publishes each event on its own.
void fillRing(std::byte* ring, uint32_t capacity, uint32_t events) {
  const std::atomic_ref writeIndex(*reinterpret_cast<uint32_t*>(ring + 60));
  const std::atomic_ref readIndex(*reinterpret_cast<uint32_t*>(ring + 64));
  auto* entries = ring + 76;
  uint32_t event[12] = {QZ_TAG_RX_MSG};
  uint32_t read = 0;
  for (uint32_t number = 0; number < events; ++number) {
    const uint32_t next = (number + 1) % capacity;
    while (next == read && next == (read = readIndex.load(std::memory_order_acquire)))
      std::this_thread::yield();
    event[4] = event[9] = number;  // The id, and the last data bytes.
    std::memcpy(entries + size_t{number % capacity} * sizeof event, event, sizeof event);
    writeIndex.store(next, std::memory_order_release);
  }
}

TEST_F(Threads, TenMillionEventsCrossARingOnceAndInOrder) {
  constexpr uint32_t EVENTS = 10'000'000;
  const sim::Device& device = sim::addDevice();
  openDriver();
  uint32_t port = 0;
  uint64_t permissions = 0;
  ASSERT_EQ(qzOpenPort(&port, "robust", 1, &permissions, 32768, 3, QZ_BUS_CAN), 0);
  const sim::Ring& ring = sim::queueOf(device.channel(0)).ring;
  std::jthread driver(fillRing, reinterpret_cast<std::byte*>(ring.address()), ring.capacity(),
                      EVENTS);

  uint32_t wrong = 0;
  for (uint32_t expected = 0; expected < EVENTS;) {
    s_qz_bus_event events[251];
    uint32_t count = std::size(events);
    if (qzReceive(port, &count, events) != QZ_SUCCESS) std::this_thread::yield();
    for (uint32_t i = 0; i < count; ++i, ++expected) {
      const s_qz_message_data& message = events[i].tagData.msg;
      if (message.id != expected || std::memcmp(&message.data[4], &expected, sizeof expected) != 0)
        ++wrong;
    }
  }
  driver.join();
  EXPECT_EQ(wrong, 0U);
  EXPECT_EQ(ring.level(), 0U);
  EXPECT_EQ(qzClosePort(port), 0);
}

}  // namespace
}  // namespace robustness
