#include "tests/support/fixture.h"

namespace {

using EventText = support::LibraryTest;
using sim::Bytes;

Bytes event(uint8_t tag) {
  return Bytes(48).setU8(0, tag).setU8(1, 3).setU16(2, 0xA).setU64(8, 5'000'000'000);
}
Bytes message(uint8_t tag, uint16_t flags, uint16_t dlc) {
  return event(tag).setU32(16, 0x7B).setU16(20, flags).setU16(22, dlc).setU64(32,
                                                                              0xF807060504030201);
}
Bytes record(uint16_t tag) {
  return Bytes(128).setU16(4, tag).setU16(6, 300).setU64(24, 5'000'000'000);
}

TEST_F(EventText, OfVersion3) {
  const std::pair<Bytes, const char*> cases[] = {
      {message(1, 0, 12), "RX_MSG c=3, t=5000000000, id=007B l=12, 01020304050607F8 tid=0A"},
      {message(1, 0xDE, 0),
       "RX_MSG c=3, t=5000000000, id=007B l=0,  OVERRUN REMOTE_FRAME TX TXRQ NERR WAKEUP tid=0A"},
      {message(1, 0x41, 8), "RX_MSG c=3, t=5000000000, type=007B,  ERROR_FRAME TX tid=0A"},
      {message(10, 0x01, 1), "TX_MSG c=3, t=5000000000, id=007B l=1, 01 ERROR_FRAME tid=0A"},
      {event(4).setU32(16, 0x02010C),
       "CHIP_STATE c=3, t=5000000000, busStatus= ACTIVE WARNING, txErrCnt=1, rxErrCnt=2"},
      {event(8), "TIMER t=5000000000"},
      {event(14)
           .setU32(16, 1)
           .setU32(20, 2)
           .setU32(24, 3)
           .setU16(28, 4)
           .setU32(30, 5)
           .setU32(34, 6)
           .setU32(38, 7),
       "STATISTIC c=3, t=5000000000, stdData=1 stdRem=2 err=3 load=4 extData=5 extRem=6 ovr=7"},
      {event(23), "LIN_NOANS c=3, t=5000000000"},
      {event(35).setU16(16, 0x0109), "KEY_PAD c=3, t=5000000000, keyNbr=9, keyState:1"},
      {event(2), "UNKNOWN"},
      {event(36), "UNKNOWN"}};
  load();
  for (const auto& [bytes, text] : cases) {
    const auto formatted = bytes.get<s_qz_bus_event>();
    EXPECT_STREQ(qzGetEventString(&formatted), text);
  }
  EXPECT_STREQ(qzGetEventString(nullptr), "NULL");
}

TEST_F(EventText, OfVersion4) {
  const std::pair<Bytes, const char*> cases[] = {
      {record(1024).setU32(32, 0x7B).setU8(58, 9).setU8(64, 0xAB),
       "QZ_CAN_EV_TAG_RX_OK ch:300 t=5000000000 id:007B dlc:9 AB00000000000000..."},
      {record(1027).setU8(40, 1).setU8(44, 0xCD),
       "QZ_CAN_EV_TAG_TX_REQUEST ch:300 t=5000000000 id:0000 dlc:1 CD"},
      {record(1026), "QZ_CAN_EV_TAG_TX_ERROR t=5000000000 c=300"},
      {record(1033).setU32(32, 0x020102), "QZ_CHIP_STATE c=300 ERR PASSIVE rxErr:2 txErr:1"},
      {record(1033).setU8(32, 3), "QZ_CHIP_STATE c=300 unknown busstatus rxErr:0 txErr:0"},
      {record(8), "QZ_TIMER_EVENT t=5000000000\n"},
      {record(11).setU32(32, 2).setU64(40, 77),
       "QZ_SYNC_PULSE t=5000000000 c=300 QZ_SYNC_PULSE_OUR_SHARED syncTime=77 pulseCode=0x2"},
      {record(1029), "UNKNOWN"}};
  load();
  for (const auto& [bytes, text] : cases) {
    const auto formatted = bytes.get<s_qz_can_rx_event>();
    EXPECT_STREQ(qzCanGetEventString(&formatted), text);
  }
  EXPECT_STREQ(qzCanGetEventString(nullptr), "NULL");
}

}  // namespace
