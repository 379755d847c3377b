// The status and the reset of the time domain's clocks.
#include "sim/drivers/time_sync/service.h"
#include "tests/ethernet/networks/open_network.h"

namespace {

using networks::NO_HANDLE;
using sim::Bytes;

// Two CAN devices of one channel each, whose clocks differ by their leads.
class TimeDomain : public networks::NetworkTest {
 protected:
  // The second device has the smaller lead and so the earlier time, which makes second_.time() the
  // offset that the tests expect from a common reset.
  TimeDomain() {
    first_.clockLead = 5000;
    second_.clockLead = 3000;
  }
  ~TimeDomain() override {
    for (const uint32_t port : ports_) qzClosePort(port);
  }

  // Each bit of the mask is one channel in the order in which the devices were added: 0b11 is the
  // two CAN devices, 0b100 the device that a test adds next.
  uint32_t openPort(uint64_t mask = 0b11, uint32_t busType = QZ_BUS_CAN) {
    openDriver();
    uint64_t initAccess = 0;
    // The handle is written straight into the list that the destructor closes. The reference holds
    // only until the next emplace_back, so the caller gets a copy.
    uint32_t& port = ports_.emplace_back();
    EXPECT_EQ(qzOpenPort(&port, "test", mask, &initAccess, 256, 3, busType), 0);
    return port;
  }

  QZstatus status(uint32_t port, uint64_t selector = QZ_ALL_CHANNELS) {
    return qzTsGetStatus(port, selector, &timeScale_, leapSeconds_, &master_, &own_);
  }

  // offset_ carries the wanted offset in, where 0 leaves the choice to the library, and the offset
  // that was used out. Without a port the reset covers all that is open.
  QZstatus reset(uint64_t wantedOffset = 0, uint32_t port = NO_HANDLE) {
    offset_ = wantedOffset;
    return qzTsResetClocks(port, &timeScale_, leapSeconds_, &master_, &offset_);
  }

  static uint64_t offsetOf(const sim::DeviceObject& object) {
    return object.files().at(0)->state<sim::ChannelUser>().clockOffset;
  }

  sim::Device& first_ = sim::addDevice({.channels = 1});
  sim::Device& second_ = sim::addDevice({.channels = 1});
  sim::TimeSyncService& service_ = sim::addTimeSyncService();
  // These refer to the service's own records, so a test that writes to them changes what the
  // library reads next.
  Bytes& firstClock_ = service_.addClock(first_);
  Bytes& secondClock_ = service_.addClock(second_);

  std::vector<uint32_t> ports_;
  // The 99 is a value that no clock reports, so an output that was not written shows.
  uint32_t timeScale_ = 99;
  uint32_t leapSeconds_[2] = {99, 99};
  TsClockUuid master_{};
  TsClockUuid own_{};
  uint64_t offset_ = 0;
};

TEST_F(TimeDomain, AResetAlignsACanPortAndANetwork) {
  sim::NetworkDevice& ethernet = sim::addNetworkDevice();
  ethernet.device().clockLead = 4000;
  service_.addClock(ethernet.device());
  openPort();
  network_ = open();

  // The leads are 5000, 3000 and 4000. All clocks get the smallest time as their common offset,
  // here that of the second CAN device.
  ASSERT_EQ(reset(), 0);
  EXPECT_EQ(offset_, second_.time());
  EXPECT_EQ(offsetOf(first_.channel(0)), offset_);
  EXPECT_EQ(offsetOf(second_.channel(0)), offset_);
  EXPECT_EQ(offsetOf(ethernet.segment(0)), offset_);
  EXPECT_EQ(offsetOf(ethernet.segment(1)), offset_);
  EXPECT_EQ(timeScale_, 2U);
  EXPECT_EQ(leapSeconds_[1], 37U);
  EXPECT_EQ(Bytes::of(master_), service_.master);

  // Resetting the network alone gives its segments their own device's time and leaves the CAN port
  // at the common offset. The outputs may all be null.
  EXPECT_EQ(qzNetTsResetClocks(network_, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(offsetOf(ethernet.segment(1)), ethernet.device().time());
  EXPECT_EQ(offsetOf(first_.channel(0)), offset_);
  EXPECT_EQ(qzNetTsGetStatus(network_, NO_HANDLE, &timeScale_, leapSeconds_, &master_, nullptr), 0);
  EXPECT_EQ(qzNetTsGetStatus(network_, 0, &timeScale_, leapSeconds_, &master_, nullptr), 101);
}

TEST_F(TimeDomain, AWantedOffsetHoldsUpToTheSmallest) {
  openPort();
  const uint64_t smallest = second_.time();
  EXPECT_EQ(reset(smallest), 0);
  EXPECT_EQ(reset(100), 0);
  EXPECT_EQ(offset_, 100U);
  EXPECT_EQ(offsetOf(first_.channel(0)), 100U);
  // An offset beyond the smallest time is reported with 1295, but the reset still takes place,
  // with the smallest time instead.
  EXPECT_EQ(reset(smallest + 1), 1295);
  EXPECT_EQ(offset_, smallest);
  EXPECT_EQ(offsetOf(first_.channel(0)), smallest);
}

TEST_F(TimeDomain, ClocksThatNothingSynchronisesKeepTheirOwnOffsets) {
  sim::Device& virtualBus = sim::addDevice({.hwType = 1, .channels = 1});
  virtualBus.clockLead = 10;
  const uint32_t virtualPort = openPort(0b100);
  EXPECT_EQ(reset(0, virtualPort), 0);
  EXPECT_EQ(timeScale_, 3U);

  openPort();
  EXPECT_EQ(reset(), 0);
  // The virtual device has a lead of only 10 and would give the smallest time if it counted. It is
  // left out of the choice and gets its own time.
  EXPECT_EQ(offset_, second_.time());
  EXPECT_EQ(offsetOf(virtualBus.channel(0)), virtualBus.time());

  // With the word at 160 cleared in both records no clock takes part in a common offset. Each
  // device gets its own time, and UINT64_MAX says that there is no common one.
  firstClock_.setU32(160, 0);
  secondClock_.setU32(160, 0);
  EXPECT_EQ(reset(), 0);
  EXPECT_EQ(offset_, UINT64_MAX);
  EXPECT_EQ(offsetOf(first_.channel(0)), first_.time());

  // The record is cleared so that the check sees this reset alone: a clock of another domain must
  // get no request.
  sim::clearRecord();
  secondClock_.setText(348, "elsewhere");
  EXPECT_EQ(reset(), 0);
  EXPECT_TRUE(sim::requests(second_.channel(0)).empty());
}

TEST_F(TimeDomain, AKeyPadIsResetButHasNoSay) {
  sim::Device& keyPad = sim::addDevice({.channels = 1, .busType = QZ_BUS_KEY_PAD});
  keyPad.clockLead = 10;
  // Its time scale differs from that of the others and its time is the smallest, so it would
  // disturb both results if it were counted.
  service_.addClock(keyPad).setU32(148, QZ_TS_SCALE_ARBITRARY);
  openPort();
  openPort(0b100, QZ_BUS_KEY_PAD);

  EXPECT_EQ(reset(), 0);
  EXPECT_EQ(offset_, second_.time());
  EXPECT_EQ(offsetOf(keyPad.channel(0)), keyPad.time());
}

TEST_F(TimeDomain, ADeviceThatRefusesFailsTheReset) {
  sim::registry::setOption("DebugFlags", 1 << 4);
  openPort();
  const struct {
    uint32_t code;
    QZstatus status;
    std::string operation;
  } cases[] = {{0x80002044, 1293, "setClockOffset"},
               {0x80002040, 1292, "getClockOffset"},
               {0x8000203C, 1292, "resetClock"}};
  // The failure strikes the second device, whose clock has index 1 in the trace. The trace gives
  // the driver's error 120, while the caller gets the status of the step that failed.
  for (const auto& each : cases) {
    sim::when(each.code).at(second_).fail(sim::error::BUSY);
    EXPECT_EQ(reset(100), each.status);
    EXPECT_EQ(offset_, UINT64_MAX);
    EXPECT_EQ(timeScale_, 0U);
    EXPECT_TRUE(sim::wasTraced(each.operation + " for clockIndex:1 failed, error:120"));
  }
}

TEST_F(TimeDomain, TheStatesOfAPortsClocksAreMerged) {
  constexpr size_t MASTER_FORMAT = 104, MASTER = 108, SCALE = 148, LEAP = 156, FLAGS = 300;
  // Which fields have to agree depends on the time scale. With scale 2 the masters may differ but
  // the leap seconds may not; with scale 4 it is the other way round.
  const struct {
    uint32_t scale;  // Of both clocks.
    size_t offset;   // Where the second differs.
    uint32_t value;
    QZstatus status;
  } cases[] = {
      {2, MASTER, 9, 0},    {2, LEAP, 36, 1282},  {1, LEAP, 36, 1282}, {3, MASTER, 9, 0},
      {4, MASTER, 9, 1282}, {5, MASTER, 9, 1282}, {4, LEAP, 36, 0},    {2, SCALE, 1, 1282},
      {2, FLAGS, 5, 1282},  {2, FLAGS, 3, 1296},  {0, FLAGS, 7, 1285}, {2, MASTER_FORMAT, 0, 1283},
  };
  const uint32_t port = openPort();
  // Each row starts from this copy, so the second clock differs from it in the scale and one more
  // field, and nothing is left of the row before.
  const Bytes original = secondClock_;
  for (const auto& each : cases) {
    SCOPED_TRACE(&each - cases);
    firstClock_.setU32(SCALE, each.scale);
    (secondClock_ = original).setU32(SCALE, each.scale).setU32(each.offset, each.value);
    EXPECT_EQ(status(port), each.status);
    // Status 1296 still comes with values, while the other errors in the table clear them. Leap
    // seconds are reported for scale 2 alone.
    const bool isReported = each.status == 0 || each.status == 1296;
    EXPECT_EQ(timeScale_, isReported ? each.scale : 0);
    EXPECT_EQ(leapSeconds_[1], isReported && each.scale == 2 ? 37U : 0U);
  }
}

TEST_F(TimeDomain, TheLegacyProtocolRestsWhileTheApplicationSynchronises) {
  const uint32_t port = openPort(0b01);
  // The value 1 at offset 164 counts as synchronised until the application takes over, which turns
  // the status to 1297. The value 2 is not affected by that.
  firstClock_.setU32(160, 0).setU32(164, 1);
  EXPECT_EQ(status(port), 0);
  ASSERT_EQ(qzSetApplicationTimeSync(QZ_APPLICATION_TIME_SYNC_ON, nullptr), 0);
  EXPECT_EQ(status(port), 1297);
  firstClock_.setU32(164, 2);
  EXPECT_EQ(status(port), 0);
}

TEST_F(TimeDomain, OneChannelReportsItsOwnClock) {
  const uint32_t port = openPort();
  // The service's record gets the new identity as well, so the clock is found only if the library
  // asks the device again.
  second_.clockIdentity.setU32(12, 2);  // It has changed since discovery.
  secondClock_.setBytes(16, second_.clockIdentity).setU32(300, 3);

  EXPECT_EQ(status(port, 0b01), 0);
  EXPECT_EQ(status(port, 0b10), 1296);
  EXPECT_EQ(Bytes::of(own_), second_.clockIdentity);
  EXPECT_EQ(Bytes::of(master_), service_.master);
  secondClock_.setU32(300, 5);
  EXPECT_EQ(status(port, 0b10), 1298);
  EXPECT_EQ(Bytes::of(own_), Bytes(44));
  // A selector of two channels is refused, as the call reports the own clock of a single one.
  EXPECT_EQ(status(port, 0b11), 204);
  EXPECT_EQ(status(port + 1, 0b01), 101);
  EXPECT_EQ(qzTsGetStatus(port, 0b01, &timeScale_, nullptr, &master_, &own_), 101);
}

TEST_F(TimeDomain, AnUnlistedDeviceIsItsOwnMaster) {
  const auto attachment = sim::Attachment::registry;
  sim::addDevice({.attachment = attachment, .channels = 1, .serialNumber = 42});
  // Without an article number the device has no identity to offer as master, and the status of its
  // port fails with 101.
  sim::addDevice({.attachment = attachment, .channels = 1, .articleNumber = 0});
  const uint32_t port = openPort(0b0100);

  EXPECT_EQ(status(port, 0b0100), 1284);
  // For the whole port the unlisted device gets an entry made from its own article and serial
  // number, so the call has a master to report. Asking for its single channel gives 1284 instead.
  EXPECT_EQ(status(port), 1297);
  EXPECT_EQ(timeScale_, 4U);
  EXPECT_EQ(Bytes::of(master_), Bytes(44).setU32(0, 1).setU32(4, 7100).setU32(8, 42));
  EXPECT_EQ(status(openPort(0b1000)), 101);
}

}  // namespace
