#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

constexpr uint32_t QUEUE_SIZE = 16384;

}  // namespace

sim::Bytes pattern(size_t size) {
  sim::Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes.setU8(i, static_cast<uint8_t>(i % 251 + 1));
  return bytes;
}

sim::Bytes words(std::initializer_list<uint32_t> values) {
  return sim::ByteView(values.begin(), values.size() * sizeof(uint32_t));
}

sim::Bytes queueRecord(uint32_t size, uint16_t tag) {
  return pattern(size).setU32(0, size).setU16(4, tag);
}

BusTest::~BusTest() { closePort(); }

sim::Device& BusTest::plugIn(uint32_t busType, uint32_t channels) {
  device = &sim::addDevice({.channels = channels, .busType = busType});
  device->onOthers();
  return *device;
}

void BusTest::prepareToOpen() {
  closePort();
  openDriver();
  sim::clearRecord();
}

void BusTest::openByMask(uint64_t accessMask, uint32_t interfaceVersion) {
  prepareToOpen();
  uint64_t permissionMask = accessMask;
  ASSERT_EQ(qzOpenPort(&port, "test", accessMask, &permissionMask, QUEUE_SIZE, interfaceVersion,
                       device->plan().busType),
            0);
}

void BusTest::openByIndex(std::initializer_list<uint32_t> channelIndexes, bool wantInitAccess) {
  prepareToOpen();
  const uint32_t busType = device->plan().busType;
  ASSERT_EQ(qzCreatePort(&port, "test", QUEUE_SIZE, 4, busType), 0);
  for (const uint32_t index : channelIndexes) {
    uint32_t granted = 0;
    ASSERT_EQ(qzAddChannelToPort(port, index, wantInitAccess ? 1 : 0, &granted, busType), 0);
  }
  ASSERT_EQ(qzFinalizePort(port), 0);
}

void BusTest::closePort() {
  if (port == QZ_INVALID_PORT_HANDLE) return;
  EXPECT_EQ(qzClosePort(port), 0);
  port = QZ_INVALID_PORT_HANDLE;
}

void BusTest::expectSentOnSuccess(std::initializer_list<Sent> cases, uint32_t channelNumber) {
  for (const Sent& sent : cases) {
    SCOPED_TRACE(sent.call.text);
    sim::clearRecord();
    EXPECT_EQ(sent.call.run(), 0);
    const auto requests = sim::requests();
    EXPECT_EQ(sim::codesOf(requests), std::vector{sent.code});
    if (requests.empty()) continue;
    EXPECT_EQ(requests[0].object, &channel(channelNumber));
    EXPECT_EQ(requests[0].in, sent.in);
    EXPECT_EQ(requests[0].outSize, sent.outSize);
  }
}

void BusTest::expectSent(std::initializer_list<Sent> cases, uint32_t channelNumber) {
  expectSentOnSuccess(cases, channelNumber);
  for (const Sent& sent : cases) {
    sim::when(sent.code).nth(1).fail(sim::error::INVALID_FUNCTION);
    EXPECT_EQ(sent.call.run(), 117) << sent.call.text << " hides the driver's failure";
  }
}

void BusTest::expectRefused(std::initializer_list<Refused> cases) {
  for (const Refused& refused : cases) {
    SCOPED_TRACE(refused.call.text);
    sim::clearRecord();
    EXPECT_EQ(refused.call.run(), refused.status);
    EXPECT_EQ(sim::codesOf(sim::requests()), std::vector<uint32_t>{});
  }
}

void BusTest::expectDelivered(const std::function<QZstatus(void*)>& receive, size_t eventSize,
                              const sim::Bytes& record, const sim::Bytes& expected) {
  constexpr uint8_t UNTOUCHED = 0xEE;
  constexpr uint32_t BYTES_BEFORE_WRAP = 20;
  sim::ReceiveQueue& queue = sim::queueOf(channel(0));
  queue.ring.restartAt(queue.ring.capacity() - BYTES_BEFORE_WRAP);
  ASSERT_TRUE(queue.push(record));

  sim::Bytes event = sim::Bytes(eventSize).fill(UNTOUCHED);
  EXPECT_EQ(receive(event.data()), 0);
  EXPECT_EQ(event, sim::Bytes(eventSize).fill(UNTOUCHED).setBytes(0, expected));
  EXPECT_EQ(receive(event.data()), 10);
}

}  // namespace buses
