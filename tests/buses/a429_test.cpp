#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

class Arinc429 : public BusTest {
 protected:
  Arinc429() {
    plugIn(0x2000);
    openByMask(3);
  }

  QZstatus transmit(uint64_t mask, uint32_t count) {
    sent = 77;
    return qzA429Transmit(port, mask, count, &sent,
                          reinterpret_cast<const s_qz_a429_message*>(messages.data()));
  }

  const sim::Bytes messages = pattern(64752);
  uint32_t sent = 0;
};

TEST_F(Arinc429, EveryRequestIsRightAtTheDriver) {
  const auto params = patterned<s_qz_a429_channel_params>();
  expectSent({
      {CALL(qzA429SetChannelParams(port, 1, &params)), 0xE0002004, pattern(32)},
      {CALL(transmit(1, 0)), 0xE0002008, words({0}), 4},
      {CALL(transmit(1, 2698)), 0xE0002008, words({2698}).resize(64756).setBytes(4, messages),
       64756},
  });
}

TEST_F(Arinc429, TheCountIsWhatTheLastChannelTold) {
  channel(0).onOthers([](sim::Request& request) { request.out.setU32(0, 2); });
  channel(1).onOthers([](sim::Request& request) { request.out.setU32(0, 1000); });
  EXPECT_EQ(transmit(3, 3), 0);
  EXPECT_EQ(sim::lastRequest().in.u32(0), 2U);
  EXPECT_EQ(sent, 3U);  // Never more than were offered.

  sim::when(0xE0002008).at(channel(1)).fail(sim::error::BUSY);
  EXPECT_EQ(transmit(3, 3), 120);
  EXPECT_EQ(sent, 0U);

  sim::when(0xE0002008).reply([](sim::Request& request) {
    request.fail(sim::error::MORE_DATA);
    request.out.setU32(0, 1);
    request.returned = 4;
  });
  EXPECT_EQ(transmit(1, 3), 11);
  EXPECT_EQ(sent, 1U);
}

TEST_F(Arinc429, BadArgumentsSendNothing) {
  const s_qz_a429_message message{};
  expectRefused({
      {CALL(qzA429Transmit(port, 1, 1, nullptr, &message)), 101},
      {CALL(qzA429Transmit(port, 1, 1, &sent, nullptr)), 101},
      {CALL(qzA429Receive(port, nullptr)), 101},
      {CALL(transmit(4, 1)), 112},
      {CALL(transmit(1, 2699)), 255},
      {CALL(transmit(1, 0x20000001)), 255},  // Its size would wrap to that of one message.
  });
  EXPECT_EQ(sent, 0U);

  closePort();
  uint64_t permissionMask = 0;
  ASSERT_EQ(qzOpenPort(&port, "test", 1, &permissionMask, 256, 3, 0x40), 0);
  expectRefused({{CALL(transmit(1, 1)), 118}});
}

TEST_F(Arinc429, EventsArriveAsTheyAre) {
  const sim::Bytes record = queueRecord(56, 1);
  expectDeliveredAcrossWrap(qzA429Receive, record, record);
}

}  // namespace
}  // namespace buses
