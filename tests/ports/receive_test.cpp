// Reading the queues, sound and damaged.
#include "tests/ports/port_fixture.h"

namespace ports {
namespace {

class Receive : public PortTest {
 protected:
  Receive() { openDriver(); }

  sim::Ring& ring() { return sim::queueOf(channel).ring; }

  static uint32_t levelOf(uint32_t port) {
    uint32_t level = 99;
    EXPECT_EQ(qzGetReceiveQueueLevel(port, &level), 0);
    return level;
  }

  static Bytes record(uint32_t size, uint16_t tag) {
    return Bytes(size).fill(0xFF).setU32(0, size).setU16(4, tag);
  }

  sim::Channel& channel = sim::addDevice().channel(0);
};

TEST_F(Receive, EventsCrossTheWrapWithoutTheDriversOwnData) {
  const uint32_t port = open(1);
  ring().restartAt(1022);
  const auto raw = [](uint8_t tag) { return Bytes(48).fill(0xFF).setU8(0, tag); };
  const auto cleaned = [&](uint8_t tag) { return raw(tag).setU8(7, 0).setU16(8, 0xE000); };
  for (const uint8_t tag : Bytes{1, 21, 22, 4}.get<std::array<uint8_t, 4>>())
    channel.push(raw(tag));
  EXPECT_EQ(levelOf(port), 4U);

  s_qz_bus_event events[3];
  uint32_t count = 3;
  ASSERT_EQ(qzReceive(port, &count, events), 0);
  EXPECT_EQ(Bytes::of(events[0]), cleaned(1).setU16(20, 0xFEFF).setU64(24, 0).setU64(40, 0));
  EXPECT_EQ(Bytes::of(events[1]), cleaned(21).setBytes(16, Bytes(3)));
  EXPECT_EQ(Bytes::of(events[2]), cleaned(22).setBytes(16, Bytes(16)));
  ASSERT_EQ(qzReceive(port, &count, events), 0);
  EXPECT_EQ(count, 1U);
  EXPECT_EQ(Bytes::of(events[0]), cleaned(4));

  channel.push(raw(1));
  EXPECT_EQ(qzFlushReceiveQueue(port), 0);
  EXPECT_EQ(levelOf(port), 0U);
}

TEST_F(Receive, AFailureLeavesNoCountAndAnUntouchedBuffer) {
  const uint32_t port = open(1);
  const auto statusOf = [](uint32_t handle) {
    const Bytes untouched = Bytes(48).fill(1);
    auto event = untouched.get<s_qz_bus_event>();
    uint32_t count = 1;
    const QZstatus status = qzReceive(handle, &count, &event);
    EXPECT_EQ(count, 0U);
    EXPECT_EQ(Bytes::of(event), untouched);
    return status;
  };
  EXPECT_EQ(statusOf(port), 10);
  EXPECT_EQ(statusOf(port + 1), 155);
  EXPECT_EQ(statusOf(open(2, 4)), 155);
  ring().setWord(60, 1024);  // A write index outside the ring.
  EXPECT_EQ(statusOf(port), 255);
  EXPECT_EQ(statusOf(port), 10);
  ring().setWord(0, 4);
  EXPECT_EQ(statusOf(port), 112);
}

TEST_F(Receive, AnEntryOfAnotherSizeFillsOneEvent) {
  // A longer entry gives its first 48 bytes. A shorter one is padded with zeroes, then cleaned.
  const Bytes cleaned = Bytes(48).fill(0xFF).setU8(7, 0).setU16(8, 0xE000);
  const Bytes padded = Bytes(40).fill(0xFF).resize(48).setU8(7, 0).setU16(8, 0xE000);
  const struct {
    uint32_t entrySize;
    Bytes first;
    Bytes second;
  } cases[] = {{96, cleaned, Bytes(48)}, {40, padded, padded}};
  for (const auto& [entrySize, first, second] : cases) {
    const uint32_t port = open(1);
    for (int count = 0; count < 2; ++count) channel.push(Bytes(48).fill(0xFF));
    ring().setWord(4, entrySize);
    s_qz_bus_event events[3] = {};
    uint32_t count = 3;
    EXPECT_EQ(qzReceive(port, &count, events), 0);
    EXPECT_EQ(count, 2U);
    EXPECT_EQ(Bytes::of(events[0]), first) << entrySize;
    EXPECT_EQ(Bytes::of(events[1]), second) << entrySize;
    EXPECT_EQ(Bytes::of(events[2]), Bytes(48)) << entrySize;
    EXPECT_EQ(qzClosePort(port), 0);
  }
}

TEST_F(Receive, RecordsCrossTheWrapWithoutTheDriversOwnData) {
  const uint32_t port = open(1, 4);
  ring().restartAt(8192 - 140);
  // Records for the driver only are dropped. One record crosses the end of the ring; one is too
  // short to hold the message flags.
  for (const Bytes& each : {record(40, 0x405), record(72, 0x400), record(72, 0x403),
                            record(128, 0x401), record(32, 0x404), record(40, 0x40A)})
    channel.push(each);
  EXPECT_EQ(levelOf(port), 384U);

  const auto cleaned = [](uint32_t size, uint16_t tag) {
    return record(size, tag).setU64(16, 0).setU16(24, 0xE000);
  };
  const Bytes expected[] = {cleaned(72, 0x400).setU32(36, 0xFFFFFE17).resize(128),
                            cleaned(72, 0x403).setU32(36, 0xFFFFFE17).resize(128),
                            cleaned(128, 0x401).resize(40).resize(128),
                            cleaned(32, 0x404).resize(128)};
  for (const Bytes& each : expected) {
    s_qz_can_rx_event event;
    ASSERT_EQ(qzCanReceive(port, &event), 0);
    EXPECT_EQ(Bytes::of(event), each);
  }
  s_qz_can_rx_event event;
  EXPECT_EQ(qzCanReceive(port, &event), 10);
  EXPECT_EQ(qzCanReceive(open(2, 3), &event), 155);
  EXPECT_EQ(qzCanReceive(9, &event), 118);
}

TEST_F(Receive, ADamagedRecordNeverBlocksTheQueue) {
  const struct {
    Bytes first;
    int status;
    uint32_t levelAfter;  // A sound record of 40 bytes lies behind it.
  } cases[] = {{record(132, 0x400), 255, 40},
               {record(40, 0x400).setU32(0, 3), 255, 0},
               {record(40, 0x400).setU32(0, 8192), 255, 0},
               {record(40, 0x400).setU32(0, 84), 10, 80}};
  const uint32_t port = open(1, 4);
  for (const auto& [first, status, levelAfter] : cases) {
    channel.push(first);
    channel.push(record(40, 0x400));
    s_qz_can_rx_event event;
    EXPECT_EQ(qzCanReceive(port, &event), status);
    EXPECT_EQ(Bytes::of(event), Bytes(128));
    EXPECT_EQ(levelOf(port), levelAfter);
    EXPECT_EQ(qzFlushReceiveQueue(port), 0);
  }
}

}  // namespace
}  // namespace ports
