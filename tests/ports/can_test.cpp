// CAN settings and frames.
#include "tests/ports/port_fixture.h"

namespace ports {
namespace {

using Can = PortTest;

TEST_F(Can, EachSettingReachesTheDriver) {
  sim::Channel& channel = sim::addDevice().channel(0);
  channel.info.setU32(44, 7).setBits(52, 1U << 31 | 1U << 7);
  openDriver();
  const uint32_t port = open(1);
  const s_qz_chip_params fine = {0x80000000 | 800'000, 2, 5, 2, 3};
  const s_qz_can_fd_conf fd = {{1, 2, 3, 4}, {5, 6, 7, 8}, 0, 8, 0, 0};
  const auto expectSent = [](QZstatus status, uint32_t code, const Bytes& block) {
    EXPECT_EQ(status, 0) << std::hex << code;
    EXPECT_EQ(sim::lastRequest().code, code);
    EXPECT_EQ(sim::lastRequest().in, block);
  };
  expectSent(qzCanSetChannelBitrate(port, 1, 500'000), 0x80002010,
             words({500'000, 10, 5, 1, 1, 0}));
  expectSent(qzCanSetChannelParams(port, 1, &fine), 0x80002010, words({800'000, 5, 2, 2, 3, 0}));
  expectSent(qzCanSetChannelParamsC200(port, 1, 0x41, 0x94), 0x80002010,
             words({500'000, 5, 2, 2, 3, 0}));
  expectSent(qzCanFdSetConfiguration(port, 1, &fd), 0x8000253C,
             words({1, 2, 3, 4, 5, 0x08000006, 7, 8}));
  expectSent(qzCanSetChannelAcceptance(port, 1, 5, 6, 2), 0x80002018,
             words({0x80000005, 0x80000006}));
  expectSent(qzCanResetAcceptance(port, 1, 1), 0x80002018, words({0, 0}));
  expectSent(qzCanAddAcceptanceRange(port, 1, 5, 6), 0x800020CC, words({5, 6}));
  expectSent(qzCanRemoveAcceptanceRange(port, 1, 5, 6), 0x800020D4, words({5, 6}));
  expectSent(qzCanSetChannelMode(port, 1, 0, 1), 0x800020B0, words({0, 1}));
  expectSent(qzCanSetChannelTransceiver(port, 1, 4, 5, 6), 0x80002050, words({4, 5, 6}));
  expectSent(qzCanSetReceiveMode(port, 1, 0), 0x800020C4, words({1, 0}));
  expectSent(qzCanRequestChipState(port, 1), 0x80002038, {});
  expectSent(qzCanFlushTransmitQueue(port, 1), 0x80002078, {});
  for (const auto& [mode, sent] : {std::pair(0U, 2U), {1, 0}, {2, 2}, {3, 1}, {4, 0}}) {
    expectSent(qzCanSetChannelOutput(port, 1, mode), 0x800020BC, words({sent}));
  }
  expectSent(qzCanSetChannelOutput(open(2), 2, 0), 0x800020BC, words({1}));
}

TEST_F(Can, ASettingThatOneChannelLacksReachesNone) {
  const sim::Device& device = sim::addDevice();
  device.channel(0).info.setU32(44, 7).setBits(52, 1U << 31);
  device.channel(1).info.setU32(44, 2);
  openDriver();
  const uint32_t port = open(3);
  sim::clearRecord();

  for (const uint32_t bitRate : {0U, 4'999U, 123'456U, 4'000'000U, 0x80000000U})
    EXPECT_EQ(qzCanSetChannelBitrate(port, 3, bitRate), 101);
  for (const auto& [bitRate, status] :
       {std::pair(0U, 101), {800'000, 101}, {0x80000000 | 800'000, 153}}) {
    const s_qz_chip_params params = {bitRate, 1, 5, 2, 1};
    EXPECT_EQ(qzCanSetChannelParams(port, 3, &params), status);
  }
  for (const Bytes& bytes :
       {Bytes(40).setU8(33, 8), Bytes(40).setU8(33, 1), Bytes(40).setU8(35, 1)}) {
    const auto configuration = bytes.get<s_qz_can_fd_conf>();
    EXPECT_EQ(qzCanFdSetConfiguration(port, 3, &configuration), 101);
  }
  EXPECT_EQ(qzCanSetChannelOutput(port, 3, 2), 101);
  EXPECT_EQ(qzCanSetChannelAcceptance(port, 3, 0, 0, 3), 101);
  EXPECT_EQ(qzCanSetChannelAcceptance(port, 4, 0, 0, 1), 112);
  EXPECT_TRUE(sim::requests().empty());
}

TEST_F(Can, FlushAndResetReportTheirFailures) {
  sim::addDevice({.channels = 3});
  openDriver();
  const uint32_t port = open(7);
  EXPECT_EQ(qzCanFlushTransmitQueue(9, 1), 118);
  EXPECT_EQ(qzCanFlushTransmitQueue(port, 0), 204);
  sim::when(0x80002078).nth(2).fail(sim::error::BUSY);
  EXPECT_EQ(qzCanFlushTransmitQueue(port, 7), 120);
  EXPECT_EQ(sim::requests(0x80002078).size(), 2U);
  sim::when(0x80002078).fail(sim::error::INVALID_FUNCTION);
  EXPECT_EQ(qzCanFlushTransmitQueue(port, 7), 0);

  sim::when(0x80002018).nth(1).fail(sim::error::BUSY);
  EXPECT_EQ(qzCanResetAcceptance(port, 1, 3), 120);
  EXPECT_EQ(sim::lastRequest().in, words({0x80000000, 0x80000000}));
}

TEST_F(Can, DefaultsGoToTheRegistryAndThenToTheDevice) {
  sim::addDevice({.hwType = 27});
  openDriver();
  const auto setDefaults = [](uint32_t hwType, uint32_t hwChannel) {
    return qzSetDefaultBaudrateEx(hwType, 0, hwChannel, 1, 2, 3, 4, 5, 6);
  };
  EXPECT_EQ(setDefaults(27, 1), 0);
  EXPECT_EQ(sim::lastRequest(0x8000252C).in, words({1, 2, 3, 4, 5, 6}).resize(40));
  for (const auto& [name, value] :
       {std::pair("bitrate", 2U), {"sjw", 3}, {"tseg1", 4}, {"tseg2", 5}, {"sam", 6}}) {
    EXPECT_EQ(sim::registry::dword(sim::registry::libraryKey("defaults\\KQ025-Interface0_1"), name),
              value);
  }
  EXPECT_EQ(setDefaults(1, 256), 0);
  EXPECT_TRUE(sim::registry::keyExists(sim::registry::libraryKey("defaults\\vAVEz0_256")));
  EXPECT_EQ(setDefaults(124, 0), 101);
  EXPECT_EQ(setDefaults(0, 0), 152);
  sim::when(0x8000252C).fail(sim::error::BUSY);
  EXPECT_EQ(setDefaults(27, 1), -1);
  sim::when(0x80002440).reply([](sim::Request& request) { request.out.setU32(0, 5); });
  EXPECT_EQ(setDefaults(27, 1), 255);
}

TEST_F(Can, AFrameIsConfirmedAndArrivesThroughTheFilter) {
  sim::registry::setOption("DebugFlags", 3 << 17);
  sim::addDevice();
  openDriver();
  const uint32_t sender = openActive(1);
  const uint32_t receiver = openActive(2);
  ASSERT_EQ(qzCanSetChannelAcceptance(receiver, 2, 0x100, 0x700, 1), 0);

  const s_qz_bus_event frames[] = {frame(0x200), frame(0x123)};
  uint32_t count = 2;
  ASSERT_EQ(qzCanTransmit(sender, 1, &count, frames), 0);
  EXPECT_EQ(sim::lastRequest().in, words({3, 2, 0}).resize(108).setBytes(12, Bytes::of(frames)));
  EXPECT_TRUE(
      sim::wasTraced("qzCanTransmit: PH: 0, stat: 0 CH: 0x1, tag: 10, id: 200, dlc: 1, flags: 0x0 "
                     "data: 0xab00000000000000\n"));

  s_qz_bus_event events[2];
  EXPECT_EQ(qzReceive(sender, &count, events), 0);
  EXPECT_EQ(count, 2U);
  EXPECT_EQ(qzReceive(receiver, &count, events), 0);
  EXPECT_EQ(count, 1U);
  EXPECT_EQ(events[0].tagData.msg.id, 0x123U);
  EXPECT_TRUE(sim::wasTraced(std::string("::QZ_RX:: qzapi: qzReceive, PH: 1, ") +
                             qzGetEventString(events) + "\n"));
}

TEST_F(Can, TheCountIsWhatTheDriverTook) {
  sim::addDevice();
  openDriver();
  const uint32_t port = openActive(3);
  std::vector frames(1350, frame(0x9FFFFFFF));
  using Outcome = std::pair<int, uint32_t>;
  const auto transmit = [&](uint32_t count, uint64_t mask = 3) {
    const QZstatus status = qzCanTransmit(port, mask, &count, frames.data());
    return Outcome(status, count);
  };
  const auto driverAnswers = [](uint32_t taken, uint32_t error, uint32_t returned) {
    sim::when(0x800020F4).reply([=](sim::Request& request) {
      if (error != 0) request.fail(error);
      request.out.setU32(4, taken);
      request.returned = returned;
    });
  };
  driverAnswers(5000, 0, 12);
  EXPECT_EQ(transmit(1349), Outcome(0, 1349));
  EXPECT_EQ(transmit(1350), Outcome(134, 0));
  EXPECT_EQ(transmit(0), Outcome(134, 0));
  EXPECT_EQ(transmit(3, 0), Outcome(101, 0));
  EXPECT_EQ(transmit(3, 4), Outcome(112, 0));
  driverAnswers(2, 0, 12);
  EXPECT_EQ(transmit(3), Outcome(11, 2));
  driverAnswers(1, sim::error::MORE_DATA, 12);
  EXPECT_EQ(transmit(3), Outcome(11, 1));
  driverAnswers(1, sim::error::BUSY, 0);
  EXPECT_EQ(transmit(3), Outcome(120, 0));
  for (const uint32_t id : {0x800U, 0xA0000000U}) {
    frames[2] = frame(id);
    EXPECT_EQ(transmit(3), Outcome(101, 0));
  }
}

TEST_F(Can, FdRecordsAreCheckedAndAdjustedInPlace) {
  sim::addDevice();
  openDriver();
  const uint32_t port = openActive(1, 4);
  const auto entry = [](uint16_t tag, uint32_t id, uint32_t flags) {
    return Bytes(88).setU16(0, tag).setU32(8, id).setU32(12, flags);
  };
  const struct {
    Bytes before;
    int status;
    Bytes after;
  } cases[] = {{entry(0x440, 1, 0x2F), 0, entry(0x440, 1, 3)},
               {entry(0x441, 1, 1), 0, entry(0x441, 8, 6)},
               {entry(0x440, 0x800, 4), 514, entry(0x440, 0x800, 0)},
               {entry(0xA40, 1, 4), 132, entry(0xA40, 1, 4)}};
  for (const auto& [before, status, after] : cases) {
    auto record = before.get<s_qz_can_tx_event>();
    uint32_t sent = 9;
    EXPECT_EQ(qzCanTransmitEx(port, 1, 1, &sent, &record), status);
    EXPECT_EQ(sent, status == 0 ? 1U : 0U);
    EXPECT_EQ(Bytes::of(record), after);
  }
  EXPECT_EQ(sim::lastRequest().in, words({4, 1, 0}).resize(100).setBytes(12, entry(0x441, 8, 6)));

  const s_qz_bus_event classic = frame(1);
  uint32_t count = 1;
  EXPECT_EQ(qzCanTransmit(port, 1, &count, &classic), 118);
}

}  // namespace
}  // namespace ports
