#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

class SentBus : public BusTest {
 protected:
  SentBus() {
    plugIn(0x10000);
    openByIndex({0});
  }

  QZstatus transmit(uint32_t offered) {
    count = offered;
    return qzSentTransmit(port, 0, &count, messages.data());
  }

  std::vector<s_qz_sent_message> messages{257, {9, 1, {11, 12, 13, 14, 15}}};
  uint32_t count = 0;
};

TEST_F(SentBus, EveryRequestIsRightAtTheDriver) {
  const auto config = pattern(40).resize(48).get<s_qz_sent_config>();
  expectSent({
      {CALL(qzSentSetConfig(port, 0, 7, &config)), 0xA0003804,
       words({7}).resize(44).setBytes(4, pattern(40))},
      {CALL(qzSentFlushTxQueue(port, 0, 3)), 0xA000380C, words({3})},
      {CALL(qzSentSetMode(port, 0, 4, 5)), 0xA0003810, words({4, 5})},
      {CALL(qzSentSetSupplyVoltage(port, 0, 6, 7)), 0xA0003814, words({6, 7})},
  });

  messages[1].tag = 2;
  expectSentOnSuccess({{CALL(transmit(2)), 0xA0003808,
                        words({2, 28, 9, 1, 11, 12, 13, 14, 15, 9, 2, 11, 12, 0, 0, 0}), 4}});
  EXPECT_EQ(transmit(256), 0);
  EXPECT_EQ(sim::lastRequest().in.size(), 7176U);
}

TEST_F(SentBus, OnlyAPlausibleCountIsPassedOn) {
  struct Case {
    uint32_t error, replySize, taken;
    QZstatus status;
    uint32_t count;
  };
  for (const Case& row :
       {Case{0, 4, 2, 0, 2}, Case{0, 4, 4, 144, 0}, Case{0, 3, 2, 144, 0},
        Case{sim::error::BUSY, 0, 2, 144, 0}, Case{sim::error::MORE_DATA, 4, 1, 11, 1}}) {
    sim::when(0xA0003808).reply([row](sim::Request& request) {
      if (row.error != 0) request.fail(row.error);
      request.out.setU32(0, row.taken);
      request.returned = row.replySize;
    });
    EXPECT_EQ(transmit(3), row.status);
    EXPECT_EQ(count, row.count);
  }
}

TEST_F(SentBus, BadArgumentsSendNothing) {
  const s_qz_sent_config firstReserved{{}, {1, 0}};
  const s_qz_sent_config secondReserved{{}, {0, 1}};
  uint32_t one = 1;
  messages[1].tag = 3;
  expectRefused({
      {CALL(qzSentSetConfig(port, 0, 0, nullptr)), 101},
      {CALL(qzSentTransmit(port, 0, nullptr, messages.data())), 101},
      {CALL(qzSentTransmit(port, 0, &one, nullptr)), 101},
      {CALL(qzSentReceive(port, nullptr)), 101},
      {CALL(qzSentSetMode(port, 1, 0, 0)), 111},
      {CALL(qzSentSetConfig(port + 1, 0, 0, nullptr)), 118},
      {CALL(transmit(2)), 132},
      {CALL(qzSentSetConfig(port, 0, 0, &firstReserved)), 133},
      {CALL(qzSentSetConfig(port, 1, 0, &secondReserved)), 133},
      {CALL(transmit(0)), 143},
      {CALL(qzSentSetMode(port, QZ_ALL_CHANNELS, 0, 0)), 158},
      {CALL(transmit(257)), 134},
  });
  EXPECT_EQ(count, 0U);
}

TEST_F(SentBus, RequestsNeedAnIndexPortWithInitAccess) {
  openByIndex({0}, false);
  expectRefused({{CALL(qzSentFlushTxQueue(port, 0, 0)), 158}, {CALL(transmit(1)), 158}});

  closePort();
  uint64_t permissionMask = 1;
  ASSERT_EQ(qzOpenPort(&port, "test", 1, &permissionMask, 256, 3, 0x40), 0);
  expectRefused({
      {CALL(qzSentFlushTxQueue(port, 1, 0)), 147},
      {CALL(qzSentSetConfig(port, 1, 0, nullptr)), 147},
      {CALL(transmit(0)), 147},
  });
}

TEST_F(SentBus, EventsArriveAsThoseOfCanFd) {
  const sim::Bytes record = queueRecord(60, 0x900).setU64(24, 0x3FFF);
  expectDeliveredAcrossWrap(qzSentReceive, record,
                            sim::Bytes(record).resize(128).setU64(16, 0).setU64(24, 0x2000));
}

}  // namespace
}  // namespace buses
