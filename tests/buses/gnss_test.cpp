#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

constexpr uint32_t NO_PORT = 0xFFFFFFFF;

class Gnss : public BusTest {
 protected:
  Gnss() {
    plugIn(0x4000);
    openByIndex({0}, false);
  }

  s_qz_gnss_nav_config nav = patterned<s_qz_gnss_nav_config>();
  s_qz_gnss_nmea_config nmea{0x73, 1, 5, 1};
  uint32_t word = 77;
};

TEST_F(Gnss, EveryRequestIsRightWithAndWithoutAPort) {
  for (const uint32_t handle : {port, NO_PORT}) {
    const uint32_t index = handle == NO_PORT ? 1 : 0;
    nav = patterned<s_qz_gnss_nav_config>();
    nmea = {0x73, 1, 5, 1};
    expectSent(
        {
            {CALL(qzGNSSSetRcvCfg(handle, index, 9)), 0xF0002404, words({9}), 4},
            {CALL(qzGNSSSetNavCfg(handle, index, &nav)), 0xF0002408,
             pattern(28).setBytes(21, sim::Bytes(3)), 28},
            {CALL(qzGNSSSetNmeaCfg(handle, index, &nmea)), 0xF000240C, words({0x73, 1, 5, 1}), 16},
            {CALL(qzGNSSGetRcvCfg(handle, index, &word)), 0xF0002418, sim::Bytes(4), 4},
            {CALL(qzGNSSGetNavCfg(handle, index, &nav)), 0xF000241C, sim::Bytes(28), 28},
            {CALL(qzGNSSGetNmeaCfg(handle, index, &nmea)), 0xF0002420, sim::Bytes(16), 16},
            {CALL(qzGNSSGetBatteryState(handle, index, &word)), 0xF0002428, {}, 4},
            {CALL(qzGNSSSetNavUpdateRate(handle, index, 65535)), 0xF000242C,
             words({65535, 0, 0, 0}), handle == NO_PORT ? 16U : 0U},
        },
        index);
  }
}

TEST_F(Gnss, WithoutAPortOnlyWritesAskForInitAccess) {
  const auto usesInitAccess = [](QZstatus status) {
    return status == 0 && sim::lastRequest().path.ends_with(".init");
  };
  EXPECT_TRUE(usesInitAccess(qzGNSSSetRcvCfg(NO_PORT, 0, 1)));
  EXPECT_TRUE(usesInitAccess(qzGNSSSetNavUpdateRate(NO_PORT, 0, 1)));
  EXPECT_FALSE(usesInitAccess(qzGNSSGetRcvCfg(NO_PORT, 0, &word)));
  EXPECT_FALSE(usesInitAccess(qzGNSSGetBatteryState(NO_PORT, 0, &word)));

  channel(1).refuseOpens(sim::error::BUSY);
  EXPECT_EQ(qzGNSSSetRcvCfg(NO_PORT, 1, 1), 120);
}

TEST_F(Gnss, AReadGivesTheReplyOrZerosButNeverTheUnusedBytes) {
  const auto expected = [](sim::Bytes fields) {
    return fields.setBytes(21, pattern(28).slice(21, 3));
  };
  device->onOthers([](sim::Request& request) { request.out.fill(0xAB); });
  EXPECT_EQ(qzGNSSGetNavCfg(port, 0, &nav), 0);
  EXPECT_EQ(sim::Bytes::of(nav), expected(sim::Bytes(28).fill(0xAB)));

  sim::when(0xF000241C).fail(sim::error::BUSY);
  EXPECT_EQ(qzGNSSGetNavCfg(port, 0, &nav), 120);
  EXPECT_EQ(sim::Bytes::of(nav), expected(sim::Bytes(28)));
}

TEST_F(Gnss, TheBatteryStateIsWrittenOnSuccessOnly) {
  device->on(0xF0002428, 0, 4, [](sim::Request& request) { request.out.setU32(0, 2); });
  sim::when(0xF0002428).nth(2).fail(sim::error::BUSY);
  EXPECT_EQ(qzGNSSGetBatteryState(port, 0, &word), 0);
  EXPECT_EQ(qzGNSSGetBatteryState(port, 0, &word), 120);
  EXPECT_EQ(word, 2U);

  // As a mask, 1 is the port's channel. As an index, it is one that the port has not opened.
  closePort();
  uint64_t permissionMask = 0;
  ASSERT_EQ(qzOpenPort(&port, "test", 1, &permissionMask, 256, 3, 0x40), 0);
  EXPECT_EQ(qzGNSSGetBatteryState(port, 1, &word), 0);
  EXPECT_EQ(word, 0xFFFFFFFF);
}

TEST_F(Gnss, BadArgumentsSendNothing) {
  const auto setNmea = [&](s_qz_gnss_nmea_config config) {
    return qzGNSSSetNmeaCfg(port, 0, &config);
  };
  expectRefused({
      {CALL(setNmea({0x04, 0, 0, 0})), 101},
      {CALL(setNmea({0, 2, 0, 0})), 101},
      {CALL(setNmea({0, 0, 6, 0})), 101},
      {CALL(setNmea({0, 0, 0, 2})), 101},
      {CALL(qzGNSSSetNavUpdateRate(port, 0, 65536)), 101},
      {CALL(qzGNSSSetNmeaCfg(port, 0, nullptr)), 101},
      {CALL(qzGNSSSetNavCfg(port, 0, nullptr)), 101},
      {CALL(qzGNSSGetNavCfg(port, 0, nullptr)), 101},
      {CALL(qzGNSSGetBatteryState(port, 0, nullptr)), 101},
      {CALL(qzGNSSReceive(port, nullptr)), 101},
      {CALL(qzGNSSSetRcvCfg(NO_PORT, 2, 0)), 111},
      {CALL(qzGNSSSetRcvCfg(NO_PORT, 0x1'00000000, 0)), 111},
      {CALL(qzGNSSGetRcvCfg(port + 1, 2, &word)), 111},
      {CALL(qzGNSSGetBatteryState(NO_PORT, 2, &word)), 111},
      {CALL(qzGNSSGetBatteryState(port + 1, 0, &word)), 118},
      {CALL(qzGNSSGetBatteryState(port, 1, &word)), 204},
  });
}

TEST_F(Gnss, OnlyShortNmeaTextIsTerminated) {
  const auto sentence = [](uint16_t tag, uint32_t length) {
    return queueRecord(164, tag).setU32(32, length);
  };
  expectDeliveredAcrossWrap(qzGNSSReceive, sentence(0x801, 126),
                            sentence(0x801, 126).setU8(162, 0));
  expectDeliveredAcrossWrap(qzGNSSReceive, sentence(0x801, 127), sentence(0x801, 127));
  expectDeliveredAcrossWrap(qzGNSSReceive, sentence(0x802, 10), sentence(0x802, 10));
}

}  // namespace
}  // namespace buses
