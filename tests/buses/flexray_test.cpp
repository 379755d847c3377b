#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

class FlexRay : public BusTest {
 protected:
  FlexRay() { plugIn(4); }
};

// A startup frame that ends with its payload, so that a sanitizer sees a read behind it.
sim::Bytes frameOf(uint8_t payloadLength) {
  return pattern(44 + 2U * payloadLength).setU16(4, 130).setU8(38, payloadLength);
}

const s_qz_fr_frame* asFrame(const sim::Bytes& bytes) {
  return reinterpret_cast<const s_qz_fr_frame*>(bytes.data());
}

TEST_F(FlexRay, FinalizingSetsTheEventFilterOfEveryChannel) {
  openByIndex({0, 1});
  const auto filters = sim::requests(0x90003048);
  ASSERT_EQ(filters.size(), 2U);
  EXPECT_EQ(filters[1].object, &channel(1));
  EXPECT_EQ(filters[1].in, words({7, 1}).resize(32));
  EXPECT_EQ(filters[1].outSize, 0U);

  closePort();
  sim::when(0x90003048).fail(sim::error::BUSY);
  uint64_t permissionMask = 1;
  EXPECT_EQ(qzOpenPort(&port, "test", 1, &permissionMask, 8192, 4, 4), 255);
}

TEST_F(FlexRay, EveryRequestIsRightAtTheDriver) {
  openByMask(1);
  const auto cluster = patterned<s_qz_fr_cluster_configuration>();
  const auto mode = patterned<s_qz_fr_mode>();
  const auto filter = patterned<s_qz_fr_acceptance_filter>();
  const sim::Bytes startup = frameOf(2).setU8(36, 5).setU8(37, 5);
  const sim::Bytes longest = frameOf(127);
  const uint32_t gateway = 3;
  const uint64_t notify = 0x1'00000002;
  s_qz_fr_channel_configuration configuration{};
  s_qz_api_limitations limitations{4, 0, {1}};
  expectSent({
      {CALL(qzFrSetConfiguration(port, 1, &cluster)), 0x90003004, pattern(316)},
      {CALL(qzFrSetMode(port, 1, &mode)), 0x90003008, pattern(128)},
      {CALL(qzFrInitStartupAndSync(port, 1, asFrame(startup))), 0x90003010,
       sim::Bytes(startup).setU32(0, 48)},
      {CALL(qzFrSetupSymbolWindow(port, 1, 6, 7)), 0x90003014, words({7})},
      {CALL(qzFrTransmit(port, 1, asFrame(longest))), 0x9000301C,
       frameOf(127).resize(300).setU32(0, 300)},
      {CALL(qzFrSetTransceiverMode(port, 1, 6, 7)), 0x90003020, words({6, 7})},
      {CALL(qzFrSendSymbolWindow(port, 1, 9)), 0x90003024, words({9})},
      {CALL(qzSetTimerBasedNotify(port, &notify)), 0x90003034, words({2, 1}), 8},
      {CALL(qzFrActivateSpy(port, 1, 2)), 0x90003044, words({2})},
      {CALL(qzFrGetChannelConfiguration(port, 1, &configuration)), 0x90003068, sim::Bytes(352),
       352},
      {CALL(qzFrSetAcceptanceFilter(port, 1, &filter)), 0x90003074, pattern(20)},
      {CALL(qzGetApiLimitations(port, 1, &limitations)), 0x90003088, sim::Bytes(128), 128},
      {CALL(qzFrActivateGateway(port, 1, &gateway)), 0x90003090, words({3})},
  });
}

TEST_F(FlexRay, RepliesReachTheCaller) {
  openByMask(1);
  device->onOthers([](sim::Request& request) { request.out = pattern(request.out.size()); });

  s_qz_fr_channel_configuration configuration{};
  EXPECT_EQ(qzFrGetChannelConfiguration(port, 1, &configuration), 0);
  EXPECT_EQ(sim::Bytes::of(configuration), pattern(352).slice(4, 348));

  s_qz_api_limitations record{4, 77, {}};
  EXPECT_EQ(qzGetApiLimitations(port, 1, &record), 0);
  EXPECT_EQ(sim::Bytes::of(record), words({4, 77}).resize(136).setBytes(8, pattern(128)));
}

// The caller holds no stale configuration that could pass for the channel's.
TEST_F(FlexRay, AFailedConfigurationRequestLeavesTheRecordZeroed) {
  openByMask(3);
  sim::when(0x90003068).fail(sim::error::BUSY);
  auto configuration = patterned<s_qz_fr_channel_configuration>();
  EXPECT_EQ(qzFrGetChannelConfiguration(port, 3, &configuration), 111);
  EXPECT_EQ(sim::Bytes::of(configuration), pattern(348));
  EXPECT_EQ(qzFrGetChannelConfiguration(port, 1, &configuration), 120);
  EXPECT_EQ(sim::Bytes::of(configuration), sim::Bytes(348));
}

TEST_F(FlexRay, BadArgumentsSendNothing) {
  openByMask(3);
  const sim::Bytes good = frameOf(1);
  const sim::Bytes tooLong = frameOf(128);
  const sim::Bytes wrongTag = frameOf(1).setU16(4, 129);
  const sim::Bytes outOfOrder = frameOf(1).setU8(36, 5).setU8(37, 4);
  const uint64_t notify = 1;
  s_qz_fr_channel_configuration configuration{};
  s_qz_api_limitations ofCan{1, 0, {}};
  s_qz_api_limitations ofFlexRay{4, 0, {}};
  s_qz_fr_event event{};
  expectRefused({
      {CALL(qzFrTransmit(port, 1, asFrame(tooLong))), 101},
      {CALL(qzFrTransmit(port, 1, nullptr)), 101},
      {CALL(qzFrInitStartupAndSync(port, 1, asFrame(tooLong))), 101},
      {CALL(qzFrInitStartupAndSync(port, 1, asFrame(wrongTag))), 101},
      {CALL(qzFrInitStartupAndSync(port, 1, asFrame(outOfOrder))), 101},
      {CALL(qzFrInitStartupAndSync(port, 1, nullptr)), 101},
      {CALL(qzFrActivateGateway(port, 1, nullptr)), 101},
      {CALL(qzFrGetChannelConfiguration(port, 1, nullptr)), 101},
      {CALL(qzGetApiLimitations(port, 1, nullptr)), 101},
      {CALL(qzSetTimerBasedNotify(port, nullptr)), 101},
      {CALL(qzFrReceive(port, nullptr)), 101},
      {CALL(qzFrTransmit(port, 3, asFrame(good))), 111},
      {CALL(qzFrInitStartupAndSync(port, 3, asFrame(good))), 111},
      {CALL(qzFrSendSymbolWindow(port, 3, 0)), 111},
      {CALL(qzFrGetChannelConfiguration(port, 3, &configuration)), 111},
      {CALL(qzGetApiLimitations(port, 3, &ofFlexRay)), 111},
      {CALL(qzGetApiLimitations(port, 1, &ofCan)), 117},
      {CALL(qzSetTimerBasedNotify(port + 1, &notify)), 117},
      {CALL(qzGetApiLimitations(port + 1, 1, &ofCan)), 118},
      {CALL(qzFrSetMode(port + 1, 1, nullptr)), 118},
      {CALL(qzFrReceive(port + 1, &event)), 118},
  });
}

TEST_F(FlexRay, TimerBasedNotificationNeedsATimer) {
  channel(0).info.setU32(36, 0);  // Without a transceiver, this device has none.
  openByMask(1);
  const uint64_t notify = 1;
  expectRefused({{CALL(qzSetTimerBasedNotify(port, &notify)), 112}});
}

TEST_F(FlexRay, ARefusedGatewayRequestIsFollowedByASecond) {
  openByMask(1);
  sim::when(0x90003090).nth(1).fail(sim::error::BUSY);
  const uint32_t value = 3;
  EXPECT_EQ(qzFrActivateGateway(port, 1, &value), 120);
  EXPECT_EQ(sim::lastRequest(0x90003090).in, words({8}));
}

TEST_F(FlexRay, EventsArriveWithCleanTimeStamps) {
  sim::registry::setOption("DebugFlags", 1 << 9);
  openByMask(1);
  const sim::Bytes record =
      queueRecord(300, 0x81).setU16(6, 1).setU64(16, 0x3FFF).setU64(24, 0x5FFF);
  expectDeliveredAcrossWrap(qzFrReceive, record,
                            sim::Bytes(record).setU64(16, 0x2000).setU64(24, 0x4000));
  // The second call found the queue empty, and left no line.
  ASSERT_EQ(sim::traceLines().size(), 1U);
  EXPECT_TRUE(sim::wasTraced("FR_ADVANCED:: qzFrReceive, PH:0, CI:1, tag:0x81, t:8192\n"));
}

TEST_F(FlexRay, AnEventThatIsTooLongIsDropped) {
  openByMask(1);
  ASSERT_TRUE(channel(0).push(queueRecord(516, 1)));
  ASSERT_TRUE(channel(0).push(queueRecord(512, 2)));
  s_qz_fr_event event{};
  EXPECT_EQ(qzFrReceive(port, &event), 255);
  EXPECT_EQ(qzFrReceive(port, &event), 0);
  EXPECT_EQ(event.tag, 2);
}

}  // namespace
}  // namespace buses
