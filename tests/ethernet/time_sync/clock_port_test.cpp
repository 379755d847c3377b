// Clock ports, and the texts of time synchronisation.
#include "sim/drivers/time_sync/service.h"
#include "tests/support/fixture.h"

namespace {

using sim::Bytes;
using ClockPort = support::LibraryTest;
using TimeSyncText = support::LibraryTest;

TEST_F(ClockPort, ItReadsTheTimesOfItsDomain) {
  // The lead keeps the reference time apart from the local time, so a mix-up of the two would
  // show.
  sim::addTimeSyncService().referenceLead = 500;
  openDriver();
  // The time is moved past 32 bits, so a value cut to its low half would not match.
  sim::advanceTime(0x100000001);
  // The domain has 32 bytes in the request, so 31 characters and the terminator are the most it
  // takes. A name of 32 is refused with 101 in the next test.
  const std::string domain(31, 'd');
  uint32_t clock = 0;
  ASSERT_EQ(qzTsCreateClock(&clock, domain.c_str(), 4, 1), 0);
  EXPECT_EQ(sim::lastRequest().in, Bytes(76).setText(0, domain).setU32(32, 4).setU32(36, 1));

  uint64_t reference = 0;
  uint64_t local = 0;
  EXPECT_EQ(qzTsGetCurrentTime(clock, &reference, &local), 0);
  EXPECT_EQ(reference, sim::now() + 500);
  EXPECT_EQ(local, sim::now());

  sim::advanceTime(7);
  // The driver's answer has 64 bits here but the public field only 32, so 0x100000009 arrives as
  // 9.
  sim::when(0x80002C64).rewrite([](sim::Request& request) { request.out.setU64(72, 0x100000009); });
  s_qz_ts_domain_time time{};
  EXPECT_EQ(qzTsGetDomainTime(clock, &time, &local), 0);
  EXPECT_EQ(Bytes::of(time), Bytes(68).setU64(0, sim::now() + 500).setU32(64, 9));
  EXPECT_EQ(local, sim::now());
  sim::when(0x80002C64).fail(sim::error::BUSY);
  EXPECT_EQ(qzTsGetDomainTime(clock, &time, &local), 120);
  // A failed call clears the whole structure, so nothing remains of the successful reading before
  // it.
  EXPECT_EQ(Bytes::of(time), Bytes(68));

  const s_qz_ts_hw_sync_config config{};
  EXPECT_EQ(qzTsSetHwSyncClockConfiguration(clock, &config), 112);
  EXPECT_EQ(qzTsSetHwSyncClockConfiguration(clock, nullptr), 101);
  QZhandle event = &clock;
  EXPECT_EQ(qzSetNotificationHandle(clock, &event, 1), 0);
  // A clock takes a notification like a port does, but it cannot be closed like one;
  // qzTsDestroyClock ends it.
  EXPECT_EQ(qzClosePort(clock), 155);
  EXPECT_EQ(qzTsDestroyClock(clock), 0);
  EXPECT_EQ(qzTsDestroyClock(clock), 118);
}

// The fixture sees a handle that stays open.
TEST_F(ClockPort, AFailedCreationLeavesNothing) {
  openDriver();
  // The defaults make a valid request, so each call below spoils one thing or lets the
  // surroundings fail. The handle starts at 0 and has to come back as 0xFFFFFFFF after every
  // failure.
  const auto create = [](const char* domain = "d", uint32_t type = 4, uint32_t version = 1) {
    uint32_t clock = 0;
    const QZstatus status = qzTsCreateClock(&clock, domain, type, version);
    EXPECT_EQ(clock, 0xFFFFFFFF);
    EXPECT_EQ(qzTsDestroyClock(0), 118);
    return status;
  };
  EXPECT_EQ(create(nullptr), 101);
  // The type is checked before the version, since both are wrong here and 1287 comes back. Both
  // are checked before the service is looked for, whose absence gives 129.
  EXPECT_EQ(create("d", 3, 2), 1287);
  EXPECT_EQ(create("d", 4, 2), 1288);
  EXPECT_EQ(create(), 129);

  sim::addTimeSyncService();
  EXPECT_EQ(create(std::string(32, 'd').c_str()), 101);
  sim::when(0x80002C54).fail(sim::error::BUSY);
  EXPECT_EQ(create(), 120);
  sim::when(0x800023D4).fail(sim::error::NOT_READY);
  EXPECT_EQ(create(), 113);
  // With a second service present, even a valid creation fails.
  sim::addTimeSyncService();
  EXPECT_EQ(create(), 255);
}

TEST_F(ClockPort, RestartingThePtpClientLeavesNoPort) {
  openDriver();
  EXPECT_EQ(qzTsRestartPtpClient(), 129);
  sim::addTimeSyncService();
  EXPECT_EQ(qzTsRestartPtpClient(), 0);
  // The restart needs a clock of its own for the request and creates it in this domain. It has to
  // be destroyed again on success and on failure, or the fixture would find it open.
  EXPECT_EQ(sim::lastRequest(0x80002C54).in.text(0), "qzDefaultTimeDomain");
  sim::when(0x80002C74).fail(sim::error::BUSY);
  EXPECT_EQ(qzTsRestartPtpClient(), 120);
  EXPECT_TRUE(sim::wasTraced("tsRestartPtpClient: failed to restart ptp client, error: 120"));
}

TEST_F(ClockPort, AStatusPortIsNoClockButGivesTheNotification) {
  sim::addTimeSyncService();
  openDriver();
  uint32_t port = 0;
  ASSERT_EQ(qzCreatePort(&port, "test", 0, 4, QZ_BUS_STATUS), 0);
  EXPECT_EQ(qzFinalizePort(port), 0);

  uint64_t time = 0;
  QZhandle event = nullptr;
  EXPECT_EQ(qzTsGetCurrentTime(port, &time, &time), 118);
  EXPECT_EQ(qzTsDestroyClock(port), 118);
  // The first port has to be a real one, while the second may be left out with 0xFFFFFFFF.
  EXPECT_EQ(qzTsSetNotification(0xFFFFFFFF, port, &event), 117);
  EXPECT_EQ(qzTsSetNotification(port, 0xFFFFFFFF, &event), 0);
  EXPECT_NE(event, nullptr);
  EXPECT_EQ(qzClosePort(port), 0);
}

// std::type_identity_t keeps the second argument out of the deduction, so Value comes from the
// formatter alone. Otherwise a plain 1, which is an int, would clash with a formatter that takes
// an unsigned value.
template <typename Value>
std::string textOf(QZstatus (*format)(Value, char*, uint32_t), std::type_identity_t<Value> value) {
  char buffer[200];
  EXPECT_EQ(format(value, buffer, sizeof buffer), 0);
  return buffer;
}

TEST_F(TimeSyncText, ValuesAndBitSets) {
  load();
  EXPECT_EQ(textOf(qzTsGetClkCfgStatString, 1), "Cfg. OK");
  // Without the lowest bit the text is a prefix and a list of the other bits that are set. For 0
  // the list is empty, and for 0x1F it names the four bits above the lowest.
  EXPECT_EQ(textOf(qzTsGetClkCfgStatString, 0), "Cfg. not OK -> ");
  EXPECT_EQ(textOf(qzTsGetClkCfgStatString, 0x1F),
            "Cfg. not OK -> Configuration error, Fallback configuration active, "
            "IEEE1588 sync not supported, Software sync not supported");
  EXPECT_EQ(textOf(qzTsGetProtocolString, 0), "No active protocol(s)");
  EXPECT_EQ(textOf(qzTsGetProtocolString, 0x3F), "Hardware, PPS, Software, GNSS, IEEE1588, Legacy");
  // A set bit without a name gives an empty text, unlike 0, which has a text of its own.
  EXPECT_EQ(textOf(qzTsGetProtocolString, 0x40), "");
  EXPECT_EQ(textOf(qzTsGetTimeScaleString, 6), "Unknown");
  EXPECT_EQ(textOf(qzTsGetMasterTimeSourceString, -1), "Unspecified");
  EXPECT_EQ(textOf(qzTsGetMasterTimeSourceString, 0xA0), "Internal Oscillator");
  EXPECT_EQ(textOf(qzTsGetPtpClkAccuracyString, 0x31), "Above 10s");
}

TEST_F(TimeSyncText, ClockIdentities) {
  load();
  const auto id = [](uint32_t format) { return Bytes(44).setU32(0, format); };
  // The trailing space belongs to the text, which is why two spaces stand before subHwType in the
  // longer case.
  const std::string guid = "PC GUID:AB 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ";
  // The bytes of an identity are printed in memory order, so the low byte 0x0A of the 64-bit value
  // comes first and 0xFF last. In format 5 a GUID of zeros gives the fixed text, whatever the
  // clock id. The value 124 at offset 20 drops the part about the hardware, which for format 4 is
  // the entire text.
  const std::pair<Bytes, std::string> cases[] = {
      {id(1).setU32(4, 71).setU32(8, 5).setU32(12, 2), "article:000071 serial:000005 clockId:2"},
      {id(2).setU64(4, 0xFF0000000000000A), "0a::00::00::00::00::00::00::ff"},
      {id(8).setU8(5, 1).setU32(12, 19), "00::01::00::00::00::00::00::00-19"},
      {id(4).setU32(4, 71).setU32(16, 3),
       "article:000071 serial:000000 subHwType:Unknown clockId:3"},
      {id(4).setU32(20, 124), ""},
      {id(5).setU32(24, 3), "Performance Counter"},
      {id(5).setU8(4, 0xAB).setU32(24, 3), guid + " subHwType:Unknown clockId:3"},
      {id(5).setU8(4, 0xAB).setU32(20, 124), guid},
      {id(9), "Unknown UUID format 9"},
  };
  for (const auto& [bytes, text] : cases) {
    const auto clockId = bytes.get<TsClockUuid>();
    EXPECT_EQ(textOf(qzTsGetClockIdString, &clockId), text);
  }
}

TEST_F(TimeSyncText, ATextFillsExactlyItsSize) {
  load();
  // The lengths are explicit because a zero inside the literal would end the string early. Size 0
  // writes nothing, size 3 cuts the text to TA and a terminator, and size 5 fills the byte left
  // over with zero. The x behind the size must survive, and a cut text is no error.
  const std::string expected[] = {"xxxxxx",       {"\0xxxxx", 6}, {"T\0xxxx", 6},
                                  {"TA\0xxx", 6}, {"TAI\0xx", 6}, {"TAI\0\0x", 6}};
  for (uint32_t size = 0; size < std::size(expected); ++size) {
    std::string buffer = "xxxxxx";
    EXPECT_EQ(qzTsGetTimeScaleString(2, buffer.data(), size), 0);
    EXPECT_EQ(buffer, expected[size]);
  }
  EXPECT_EQ(qzTsGetTimeScaleString(2, nullptr, 1), 101);
  EXPECT_EQ(qzTsGetClockIdString(nullptr, nullptr, 0), 101);
}

}  // namespace
