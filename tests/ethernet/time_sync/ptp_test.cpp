// The clocks of Ethernet ports, and PTP on them.
#include "tests/ethernet/networks/open_network.h"

namespace {

using networks::NO_HANDLE;
using sim::Bytes;

constexpr uint32_t CLOCK_ID = 0x80042004;
constexpr uint32_t OPEN_CLOCK = 0x80042008;
constexpr uint32_t CLOSE_CLOCK = 0x8004200C;
constexpr uint32_t OPEN_PORT = 0x80042010;
constexpr uint32_t JOIN_CLOCK = 0x8004202C;

// The first two of three segments have clock 7.
class Ptp : public networks::NetworkTest {
 protected:
  Ptp()
      : device_(start({.networks = {{"Net1",
                                     {{"SwitchA", {"VirtualA"}, {"PortA1"}, {7}},
                                      {"SwitchB", {}, {"PortB1"}, {6, 7}},
                                      {"SwitchC", {}, {"PortC1"}, {6}}}}}})) {
    for (size_t number = 0; number < 3; ++number) serve(device_.segment(number));
  }

  void serve(sim::Segment& segment) {
    segment.on(CLOCK_ID, 84, 84, [this](sim::Request& request) {
      request.out.setU32(8, clockNumber_).setU32(12, 100).setU32(16, 0);
    });
    segment.on(OPEN_CLOCK, 92, 92, [](sim::Request& request) { request.out.fill(0x55); });
    segment.on(OPEN_PORT, 80, 80, [](sim::Request& request) { request.out.setU32(12, 33); });
    segment.onOthers();
  }

  QZstatus openClock() { return qzNetTsEthOpenClock(network_, virtualPort_, 3, 4, 5, &clock_); }

  // The only request of that code. Unless told otherwise, its reply has the size of its block.
  void expectSent(size_t segment, uint32_t code, const Bytes& block, bool hasReply = true) const {
    const auto sent = sim::requests(device_.segment(segment), code);
    ASSERT_EQ(sent.size(), 1U) << std::hex << code;
    EXPECT_EQ(sent[0].in, block);
    EXPECT_EQ(sent[0].outSize, hasReply ? block.size() : 0);
  }

  sim::NetworkDevice& device_;
  uint32_t clockNumber_ = 7;
  uint32_t clock_ = 99;
  uint32_t ptpPort_ = 99;
};

Bytes blockOf(size_t size, std::initializer_list<uint32_t> words) {
  return Bytes(size).setBytes(0, {words.begin(), words.size() * 4});
}

TEST_F(Ptp, AClockIsOpenedAndClosedOnEverySegmentThatHasIt) {
  sim::clearRecord();
  ASSERT_EQ(openClock(), 0);
  EXPECT_EQ(sim::requests().size(), 3U);
  expectSent(0, CLOCK_ID, blockOf(84, {0x100, 3}));
  expectSent(0, OPEN_CLOCK, blockOf(92, {4, 5, 7}));
  expectSent(1, JOIN_CLOCK, blockOf(92, {4, 5, 7, 0x55555555}));
  uint32_t other = 0;
  EXPECT_EQ(qzNetTsEthOpenClock(network_, measurementPoint_, 0, 0, 0, &other), 110);

  EXPECT_EQ(qzNetTsCloseClock(clock_), 0);
  EXPECT_EQ(sim::requests(CLOSE_CLOCK).size(), 2U);
  expectSent(1, CLOSE_CLOCK, blockOf(40, {7}));
  EXPECT_EQ(qzNetTsCloseClock(clock_), 101);
  EXPECT_EQ(openClock(), 0);
  EXPECT_EQ(clock_, 0U);
}

TEST_F(Ptp, WhatOutlivesItsNetworkNeverReachesTheNextOneWithThatHandle) {
  ASSERT_EQ(openClock(), 0);
  ASSERT_EQ(qzNetTsPtpOpenPort(clock_, measurementPoint_, 2, &ptpPort_), 0);
  const uint32_t oldClock = clock_;
  const uint32_t oldPort = ptpPort_;
  const auto expectRefusals = [&] {
    sim::clearRecord();
    uint8_t value = 0;
    uint32_t size = 1;
    EXPECT_EQ(qzNetTsPtpStartInstance(oldClock, 0), 155);
    EXPECT_EQ(qzNetTsPtpOpenPort(oldClock, virtualPort_, 2, &ptpPort_), 155);
    EXPECT_EQ(qzNetTsPtpGetClockProperty(oldClock, 0x1003, 1, &value, &size, 0), 155);
    EXPECT_EQ(qzNetTsPtpSetPortProperty(oldPort, 0x2003, &value, size, 0), 155);
    EXPECT_TRUE(sim::requests().empty());
  };
  ASSERT_EQ(qzNetCloseNetwork(network_), 0);
  expectRefusals();
  ASSERT_EQ(open(), network_);
  expectRefusals();

  // Nor does it stand in the way of the new network's clock, or close it.
  ASSERT_EQ(openClock(), 0);
  EXPECT_EQ(qzNetTsCloseClock(oldClock), 155);
  EXPECT_EQ(qzNetTsCloseClock(oldClock), 101);
  EXPECT_TRUE(sim::requests(CLOSE_CLOCK).empty());

  // With all three handles as they were at first, the PTP port is still a new one.
  ASSERT_EQ(qzNetTsCloseClock(clock_), 0);
  ASSERT_EQ(openClock(), 0);
  ASSERT_EQ(clock_, oldClock);
  EXPECT_EQ(qzNetTsPtpOpenPort(clock_, measurementPoint_, 2, &ptpPort_), 0);
  EXPECT_NE(ptpPort_, oldPort);
}

TEST_F(Ptp, AClockThatADeviceRefusesIsNotListed) {
  EXPECT_EQ(qzNetTsEthOpenClock(network_, virtualPort_, 0, 0, 0, nullptr), 101);
  EXPECT_EQ(qzNetTsEthOpenClock(NO_HANDLE, NO_HANDLE, 0, 0, 0, &clock_), 118);
  EXPECT_EQ(qzNetTsEthOpenClock(NO_HANDLE, virtualPort_, 0, 0, 0, &clock_), 155);
  for (const uint32_t code : {CLOCK_ID, OPEN_CLOCK, JOIN_CLOCK}) {
    sim::when(code).nth(1).fail(sim::error::BUSY);
    EXPECT_EQ(openClock(), 255);
    EXPECT_EQ(qzNetTsCloseClock(0), 101);
  }
  EXPECT_EQ(clock_, NO_HANDLE);
}

TEST_F(Ptp, AClockOnNoSegmentStaysListedUpToTheLimit) {
  for (clockNumber_ = 100; clockNumber_ < 1124; ++clockNumber_) ASSERT_EQ(openClock(), 139);
  EXPECT_EQ(clock_, 1023U);
  EXPECT_EQ(openClock(), 152);
  EXPECT_EQ(clock_, NO_HANDLE);
  EXPECT_EQ(qzNetTsCloseClock(500), 139);
  clockNumber_ = 7;
  EXPECT_EQ(openClock(), 0);
  EXPECT_EQ(clock_, 500U);
}

TEST_F(Ptp, TheInstanceIsStartedSetAndStopped) {
  ASSERT_EQ(openClock(), 0);
  EXPECT_EQ(qzNetTsPtpStartInstance(clock_, 1), 101);
  EXPECT_EQ(qzNetTsPtpStartInstance(clock_ + 1, 0), 155);
  EXPECT_EQ(qzNetTsPtpStartInstance(clock_, 0), 0);
  expectSent(0, 0x80042028, blockOf(68, {7, 2}), false);
  sim::when(0x80042028).fail(sim::error::BUSY);
  EXPECT_EQ(qzNetTsPtpStopInstance(clock_, 0), 120);
  EXPECT_EQ(sim::lastRequest().in, blockOf(68, {7, 1}));

  const auto time = blockOf(16, {1, 2, 3, 4}).get<s_qz_ptp_time>();
  const uint64_t third = 0x600000005;
  EXPECT_EQ(qzNetTsPtpSetTime(NO_HANDLE, &time, &third, 0, 0, 0), 155);
  EXPECT_EQ(qzNetTsPtpSetTime(clock_, &time, nullptr, 0, 0, 0), 101);
  EXPECT_EQ(qzNetTsPtpSetTime(clock_, &time, &third, 0x900000008, 10, 11), 0);
  expectSent(0, 0x80042014, blockOf(112, {7, 1, 2, 3, 4, 5, 6, 0, 8, 9, 10}));
}

TEST_F(Ptp, APtpPortOutlivesItsClock) {
  ASSERT_EQ(openClock(), 0);
  EXPECT_EQ(qzNetTsPtpOpenPort(clock_, measurementPoint_, -1, &ptpPort_), 155);
  EXPECT_EQ(qzNetTsPtpOpenPort(clock_ + 1, measurementPoint_, 2, &ptpPort_), 101);
  ASSERT_EQ(qzNetTsPtpOpenPort(clock_, measurementPoint_, 2, &ptpPort_), 0);
  expectSent(1, OPEN_PORT, blockOf(80, {7, 0x210, 2}));
  EXPECT_EQ(qzNetTsPtpOpenPort(clock_, measurementPoint_, 2, &ptpPort_), 110);
  EXPECT_EQ(qzNetTsCloseClock(clock_), 0);

  int8_t interval = -7;
  uint32_t size = 1;
  EXPECT_EQ(qzNetTsPtpSetPortProperty(ptpPort_, 0x2003, &interval, 1, 9), 0);
  expectSent(1, 0x80042020, blockOf(344, {33, 0x2003, 3, 1, 9}).setU8(84, 0xF9));
  EXPECT_EQ(qzNetTsPtpGetPortProperty(ptpPort_, 0x2003, &interval, &size, 9), 0);
  expectSent(1, 0x80042024, blockOf(348, {33, 0x2003, 3, 256, 9}));
  for (const int8_t wrong : {int8_t{-8}, int8_t{6}})
    EXPECT_EQ(qzNetTsPtpSetPortProperty(ptpPort_, 0x2003, &wrong, 1, 9), 101);
}

TEST_F(Ptp, APropertyIsReadOnlyWhenItFits) {
  ASSERT_EQ(openClock(), 0);
  uint32_t length = 3;
  sim::when(0x8004201C).rewrite([&](sim::Request& request) {
    request.out.setU32(20, length).setBytes(88, Bytes(260).fill(0x22));
  });
  Bytes data(300);
  uint32_t size = 2;
  EXPECT_EQ(qzNetTsPtpGetClockProperty(clock_, 0x1002, 1, data.data(), &size, 9), 135);
  expectSent(0, 0x8004201C, blockOf(348, {7, 0x1002, 1, 256, 9}));
  EXPECT_EQ(size, 3U);
  EXPECT_EQ(data, Bytes(300));
  EXPECT_EQ(qzNetTsPtpGetClockProperty(clock_, 0x1002, 1, data.data(), &size, 9), 0);
  EXPECT_EQ(data.u32(0), 0x222222U);

  length = size = 300;
  EXPECT_EQ(qzNetTsPtpGetClockProperty(clock_, 0x1002, 1, data.data(), &size, 9), 0);
  EXPECT_EQ(size, 256U);
  EXPECT_EQ(data, Bytes(256).fill(0x22).resize(300));
}

TEST_F(Ptp, AClockPropertyIsCheckedBeforeItIsSent) {
  ASSERT_EQ(openClock(), 0);
  const struct {
    uint32_t id, size, good, bad;
  } cases[] = {{0x1001, 24, 65535, 65536}, {0x1002, 4, 0xFEFF, 0xFF00}, {0x1003, 1, 0xA0, 0x39},
               {0x1009, 44, 8, 9},         {0x1009, 44, 0, 0xFFFFFFFF}, {0x100A, 4, 255, 256}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.id);
    const auto set = [&](uint32_t group, uint32_t value, uint32_t size) {
      return qzNetTsPtpSetClockProperty(clock_, each.id, group, blockOf(48, {value}).data(), size,
                                        9);
    };
    sim::clearRecord();
    EXPECT_EQ(set(1, each.bad, each.size), 101);
    EXPECT_EQ(set(1, each.good, each.size + 1), 101);
    EXPECT_EQ(set(3, each.good, each.size), 101);
    EXPECT_EQ(set(1, each.good, each.size), 0);
    expectSent(0, 0x80042018, blockOf(344, {7, each.id, 1, each.size, 9}).setU32(84, each.good));
  }
  EXPECT_EQ(qzNetTsPtpSetClockProperty(clock_, 0x1005, 1, Bytes(4).data(), 4, 9), 101);
}

}  // namespace
