#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

using sim::Bytes;

constexpr uint16_t USER = 0xBEEF;
constexpr uint32_t A = 0xA1A2A3A4, B = 0xB1B2B3B4;

Sent oneWay(Call call, uint32_t code, uint32_t command, const Bytes& payload = {}) {
  const auto size = static_cast<uint32_t>(12 + payload.size());
  return {std::move(call), code, words({size, command, USER}).resize(size).setBytes(12, payload)};
}

Sent bothWays(Call call, uint32_t code, uint32_t command, const Bytes& payload) {
  Sent sent = oneWay(std::move(call), code, command, payload);
  sent.outSize = static_cast<uint32_t>(sent.in.size());
  return sent;
}

class Most : public BusTest {
 protected:
  Most() {
    sim::registry::setOption("DebugFlags", 1 << 12 | 1 << 13);
    plugIn(0x10, 3);
    openByMask(0b011);
  }

  uint32_t handle = 9;
  const s_qz_most_stream_open stream{&handle, {1, 2, 3, 4}};
  s_qz_most_stream_info info = patterned<s_qz_most_stream_info>();
  uint64_t buffer = 9;
  uint32_t size = 9;
  const Bytes data = pattern(64);
};

TEST_F(Most, RequestsOfWordsReachTheDriver) {
  expectSent(
      {
          oneWay(CALL(qzMostSwitchEventSources(port, 2, USER, 0x8003)), 0x80002810, 4,
                 words({0xFFFFFFFF, 0x80030000})),
          oneWay(CALL(qzMostSetAllBypass(port, 2, USER, 0x81)), 0x80002818, 6, words({0x81})),
          oneWay(CALL(qzMostGetAllBypass(port, 2, USER)), 0x8000281C, 7),
          oneWay(CALL(qzMostSetTimingMode(port, 2, USER, A)), 0x80002820, 8, words({A})),
          oneWay(CALL(qzMostGetTimingMode(port, 2, USER)), 0x80002824, 9),
          oneWay(CALL(qzMostSetFrequency(port, 2, USER, 0x8001)), 0x80002828, 10, words({0x8001})),
          oneWay(CALL(qzMostGetFrequency(port, 2, USER)), 0x80002830, 11),
          oneWay(CALL(qzMostReadRegister(port, 2, USER, 0x8001, 200)), 0x80002838, 13,
                 words({200, 0x8001})),
          oneWay(CALL(qzMostWriteRegisterBit(port, 2, USER, 0x8001, 1, 2)), 0x8000283C, 14,
                 words({0x8001, 2, 1})),
          oneWay(CALL(qzMostSyncGetAllocTable(port, 2, USER)), 0x80002848, 17),
          oneWay(CALL(qzMostSyncVolume(port, 2, USER, A, B)), 0x80002858, 21, words({A, B})),
          oneWay(CALL(qzMostSyncGetVolumeStatus(port, 2, USER, A)), 0x8000285C, 22, words({A})),
          oneWay(CALL(qzMostSyncMute(port, 2, USER, A, B)), 0x80002860, 23, words({A, B})),
          oneWay(CALL(qzMostSyncGetMuteStatus(port, 2, USER, A)), 0x80002864, 24, words({A})),
          oneWay(CALL(qzMostGetRxLight(port, 2, USER)), 0x80002868, 25),
          oneWay(CALL(qzMostSetTxLight(port, 2, USER, A)), 0x8000286C, 26, words({A})),
          oneWay(CALL(qzMostGetTxLight(port, 2, USER)), 0x80002870, 27),
          oneWay(CALL(qzMostSetLightPower(port, 2, USER, A)), 0x80002874, 28, words({A})),
          oneWay(CALL(qzMostGetLockStatus(port, 2, USER)), 0x80002878, 29),
          oneWay(CALL(qzMostGenerateLightError(port, 2, USER, A, B, 0x8001)), 0x8000287C, 30,
                 words({B, A, 0x8001})),
          oneWay(CALL(qzMostGenerateLockError(port, 2, USER, A, B, 0x8001)), 0x80002880, 31,
                 words({B, A, 0x8001})),
          oneWay(CALL(qzMostCtrlRxBuffer(port, 2, USER, 0x8001)), 0x80002884, 46, words({0x8001})),
          oneWay(CALL(qzMostTwinklePowerLed(port, 2, USER)), 0x80002888, 45),
          oneWay(CALL(qzMostStreamClose(port, 2, USER, A)), 0x800028B0, 57, words({A})),
          oneWay(CALL(qzMostStreamStop(port, 2, USER, A)), 0x800028B8, 59, words({A})),
          oneWay(CALL(qzMostStreamBufferDeallocateAll(port, 2, USER, A)), 0x800028C0, 61,
                 words({A})),
          oneWay(CALL(qzMostStreamBufferSetNext(port, 2, USER, A, 0x700000005, B)), 0x800028C4, 62,
                 words({A, 5, 7, B})),
          oneWay(CALL(qzMostStreamBufferClearAll(port, 2, USER, A)), 0x800028CC, 66, words({A})),
          bothWays(CALL(qzMostCtrlGenerateBusload(port, 2, USER, A)), 0x80002898, 51, words({A})),
          bothWays(CALL(qzMostAsyncGenerateBusload(port, 2, USER, A)), 0x8000289C, 53, words({A})),
      },
      1);
}

TEST_F(Most, RequestsWithRecordsReachTheDriver) {
  const auto ctrl = patterned<s_qz_most_ctrl_message>();
  const auto shortest = pattern(1020).setU8(1, 0).get<s_qz_most_async_message>();
  const auto longest = pattern(1020).setU8(1, 254).get<s_qz_most_async_message>();
  const auto ctrlLoad = patterned<s_qz_most_ctrl_busload>();
  const auto asyncLoad = patterned<s_qz_most_async_busload>();
  const auto start = patterned<s_qz_most_stream_start>();
  const auto* channels = reinterpret_cast<const uint32_t*>(data.data());

  expectSent({
      oneWay(CALL(qzMostWriteRegister(port, 1, USER, 0x8001, 3, data.data())), 0x80002834, 12,
             words({3, 0x8001, 0x030201}).resize(24)),
      oneWay(CALL(qzMostWriteRegister(port, 1, USER, 5, 16, data.data())), 0x80002834, 12,
             words({16, 5}).resize(24).setBytes(8, pattern(16))),
      oneWay(CALL(qzMostCtrlTransmit(port, 1, USER, &ctrl)), 0x80002840, 15, pattern(28)),
      oneWay(CALL(qzMostAsyncTransmit(port, 1, USER, &shortest)), 0x80002844, 16, {1, 0, 3, 4}),
      oneWay(CALL(qzMostAsyncTransmit(port, 1, USER, &longest)), 0x80002844, 16,
             pattern(1020).setU8(1, 254)),
      oneWay(CALL(qzMostCtrlSyncAudio(port, 1, USER, channels, A, B)), 0x80002854, 20,
             pattern(24).setU32(16, A).setU32(20, B)),
      oneWay(CALL(qzMostCtrlSyncAudioEx(port, 1, USER, channels, A, B)), 0x800028A8, 55,
             pattern(72).setU32(64, A).setU32(68, B)),
      oneWay(CALL(qzMostCtrlSyncAudioEx(port, 1, USER, nullptr, 11, B)), 0x800028A8, 55,
             Bytes(72).setU32(64, 11).setU32(68, B)),
      oneWay(CALL(qzMostStreamStart(port, 1, USER, A, &start)), 0x800028B4, 58,
             words({A}).resize(72).setBytes(12, pattern(60))),
      bothWays(CALL(qzMostCtrlConfigureBusload(port, 1, USER, &ctrlLoad)), 0x80002890, 50,
               pattern(40)),
      bothWays(CALL(qzMostAsyncConfigureBusload(port, 1, USER, &asyncLoad)), 0x80002894, 52,
               pattern(1032)),
      bothWays(CALL(qzMostStreamOpen(port, 1, USER, &stream)), 0x800028AC, 56,
               words({0, 1, 2, 3, 4})),
      bothWays(CALL(qzMostStreamBufferAllocate(port, 1, USER, A, &buffer, &size)), 0x800028BC, 60,
               words({A, 0, 0, 0})),
      bothWays(CALL(qzMostStreamGetInfo(port, 1, USER, &info)), 0x800028C8, 63,
               pattern(4).resize(88)),
  });
}

TEST_F(Most, RefusedCallsSendNothing) {
  const s_qz_most_async_message tooLong{0, 255, {}, {}};
  const s_qz_most_stream_open noHandle{};
  expectRefused({
      {CALL(qzMostGetFrequency(port + 1, 1, USER)), 118},
      {CALL(qzMostGetFrequency(port, 0b101, USER)), 204},
      {CALL(qzMostWriteRegister(port, 1, USER, 0, 17, data.data())), 101},
      {CALL(qzMostWriteRegister(port, 1, USER, 0, 1, nullptr)), 101},
      {CALL(qzMostCtrlTransmit(port, 1, USER, nullptr)), 101},
      {CALL(qzMostAsyncTransmit(port, 1, USER, nullptr)), 101},
      {CALL(qzMostAsyncTransmit(port, 1, USER, &tooLong)), 101},
      {CALL(qzMostCtrlConfigureBusload(port, 1, USER, nullptr)), 101},
      {CALL(qzMostCtrlSyncAudio(port, 1, USER, nullptr, 11, 0)), 101},
      {CALL(qzMostCtrlSyncAudioEx(port, 1, USER, nullptr, 10, 0)), 101},
      {CALL(qzMostStreamOpen(port, 3, USER, &stream)), 111},
      {CALL(qzMostStreamOpen(port, 1, USER, nullptr)), 101},
      {CALL(qzMostStreamOpen(port, 1, USER, &noHandle)), 101},
      {CALL(qzMostStreamClose(port, 3, USER, A)), 111},
      {CALL(qzMostStreamStart(port, 3, USER, A, nullptr)), 111},
      {CALL(qzMostStreamStart(port, 1, USER, A, nullptr)), 101},
      {CALL(qzMostStreamGetInfo(port, 3, USER, &info)), 111},
      {CALL(qzMostStreamGetInfo(port, 1, USER, nullptr)), 101},
      {CALL(qzMostStreamBufferAllocate(port, 3, USER, A, &buffer, &size)), 111},
      {CALL(qzMostStreamBufferAllocate(port, 1, USER, A, nullptr, &size)), 101},
      {CALL(qzMostStreamBufferAllocate(port, 1, USER, A, &buffer, nullptr)), 101},
      {CALL(qzMostStreamBufferSetNext(port, 3, USER, A, 1, 1)), 111},
      {CALL(qzMostStreamBufferSetNext(port, 1, USER, A, 0, 1)), 101},
  });
}

TEST_F(Most, OnlyTheStreamHandleIsTakenFromAFailedReply) {
  bool fails = true;
  sim::when().reply([&fails](sim::Request& request) {
    if (fails) request.fail(sim::error::INVALID_FUNCTION);
    request.out.setBytes(12, pattern(request.out.size() - 12));
    request.returned = static_cast<uint32_t>(request.out.size());
  });
  info = {A, {}};
  EXPECT_EQ(qzMostStreamOpen(port, 1, USER, &stream), 117);
  EXPECT_EQ(handle, 0x04030201U);
  EXPECT_EQ(qzMostStreamGetInfo(port, 1, USER, &info), 117);
  EXPECT_EQ(Bytes::of(info), words({A}).resize(88));
  EXPECT_EQ(qzMostStreamBufferAllocate(port, 1, USER, A, &buffer, &size), 117);
  EXPECT_EQ(std::pair(buffer, size), std::pair(uint64_t{0}, 0U));

  fails = false;
  EXPECT_EQ(qzMostStreamGetInfo(port, 1, USER, &info), 0);
  EXPECT_EQ(Bytes::of(info), pattern(88));
  EXPECT_EQ(qzMostStreamBufferAllocate(port, 1, USER, A, &buffer, &size), 0);
  EXPECT_EQ(std::pair(buffer, size), std::pair(data.u64(4), data.u32(12)));
  sim::clearScript();
}

TEST_F(Most, FinalizingSetsTheFilterOrFails) {
  const auto filters = sim::requests(0x800028A4);
  ASSERT_EQ(filters.size(), 2U);
  EXPECT_EQ(filters[1].in, words({1}).resize(32));
  EXPECT_EQ(filters[1].outSize, 0U);

  sim::when(0x800028A4).fail(sim::error::INVALID_FUNCTION);
  uint32_t other = 0;
  uint64_t permission = 4;
  EXPECT_EQ(qzOpenPort(&other, "test", 4, &permission, 16384, 4, 0x10), 255);
}

TEST_F(Most, AnEventIsDeliveredAcrossTheWrap) {
  const Bytes record = queueRecord(1064, 7).setU16(6, 0);
  expectDeliveredAcrossWrap(qzMostReceive, record,
                            Bytes(record).clearBits(16, 0x1FFF).clearBits(24, 0x1FFF));
  EXPECT_TRUE(sim::wasTraced("qzMostReceive, PH:0, CI:0, tag:0x7, t:"));
}

TEST_F(Most, TraceLinesHaveTwoForms) {
  qzMostReadRegister(port, 1, USER, 0x10, 0x20);
  qzMostCtrlGenerateBusload(port, 1, USER, 30);
  qzMostStreamBufferClearAll(port, 3, USER, A);
  for (const char* line : {
           "qzMostReadRegister port=0 access=0x1 userHandle=0xbeef adr=0x10 numBytes=0x20\n",
           "qzMostCtrlGenerateBusload portHandle=0, access=0x1, numberCtrlFrames: 30\n",
           "Error 111 qzMostStreamBufferDeallocate portHandle=0, access=0x3, userHandle=0xbeef\n",
       }) {
    EXPECT_TRUE(sim::wasTraced(line)) << line;
  }
}

}  // namespace
}  // namespace buses
