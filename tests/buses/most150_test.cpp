/*
 * Compares the request blocks that the MOST150 calls send with literal codes and bytes, then
 * scripts the driver's replies to see which status, length and data reach the caller. In the
 * blocks built by row, a user handle and a status word come first, and the payload follows at byte
 * 8. The later tests follow stream data out to the device and back through a mapped ring, and
 * events out of the port's queue. The constructor opens a port on two of three channels for them.
 */
#include "sim/drivers/ring.h"
#include "tests/buses/bus_fixture.h"

namespace buses {
namespace {

using sim::Bytes;

constexpr uint16_t USER = 0xBEEF;
constexpr uint32_t A = 0xA1A2A3A4, B = 0xB1B2B3B4, C = 0xC1C2C3C4;
constexpr uint32_t STREAM_DATA = 0xC00020F4;

// A request whose block is its reply too.
Sent row(Call call, uint32_t code, const Bytes& payload = {}, uint32_t userHandle = USER) {
  // The 8 bytes are the user handle and the status word, which is sent as 0. With words({A}) the
  // block is 12 bytes long, in and out.
  const auto size = static_cast<uint32_t>(8 + payload.size());
  return {std::move(call), code, Bytes(size).setU32(0, userHandle).setBytes(8, payload), size};
}

sim::Handler statusWord(uint32_t word) {
  return [word](sim::Request& request) { request.out.setU32(4, word); };
}

class Most150 : public BusTest {
 protected:
  Most150() {
    sim::registry::setOption("DebugFlags", 1 << 3 | 1 << 12 | 1 << 13);
    plugIn(0x10, 3).card.setU32(120, 2);
    // The third channel, mask 4, stays out of the port. That makes 0b101 a mask to refuse, and it
    // leaves a channel free for a second port.
    openByMask(0b011);
  }

  // Lets the channel map a ring for its received stream data.
  sim::Ring& serveStreamRing(uint32_t number) {
    auto& ring = sim::make<sim::Ring>(sim::RingFormat::records, 256U);
    // Mapping takes two requests, and the second brings back the ring's address at byte 8. Its
    // handler refers to the ring, which therefore cannot be a local of this function.
    channel(number).on(0xC0002100, 8, 8, statusWord(0));
    channel(number).on(0xC0002104, 16, 16,
                       [&ring](sim::Request& request) { request.out.setU64(8, ring.address()); });
    return ring;
  }

  const Bytes data = pattern(5000);
};

TEST_F(Most150, RequestsOfWordsReachTheDriver) {
  // All calls go to mask 2, which is channel 1, the last argument of expectSent. A, B and C must
  // follow in the order of the arguments. CtrlBusStatistic takes no user handle, so its block has
  // 0 there.
  expectSent(
      {
          row(CALL(qzMost150GetDeviceMode(port, 2, USER)), 0xC000200C),
          row(CALL(qzMost150GetSPDIFMode(port, 2, USER)), 0xC0002014),
          row(CALL(qzMost150GetFrequency(port, 2, USER)), 0xC000205C),
          row(CALL(qzMost150GetSystemLockFlag(port, 2, USER)), 0xC000206C),
          row(CALL(qzMost150GetShutdownFlag(port, 2, USER)), 0xC0002070),
          row(CALL(qzMost150Shutdown(port, 2, USER)), 0xC0002074),
          row(CALL(qzMost150Startup(port, 2, USER)), 0xC0002078),
          row(CALL(qzMost150SyncGetAllocTable(port, 2, USER)), 0xC000207C),
          row(CALL(qzMost150GetTxLight(port, 2, USER)), 0xC000209C),
          row(CALL(qzMost150TwinklePowerLed(port, 2, USER)), 0xC00020DC),
          row(CALL(qzMost150GetECLInfo(port, 2, USER)), 0xC00020E0),
          row(CALL(qzMost150GetSSOResult(port, 2, USER)), 0xC0002120),
          row(CALL(qzMost150SwitchEventSources(port, 2, USER, A)), 0xC0002004, words({A})),
          row(CALL(qzMost150SetDeviceMode(port, 2, USER, A)), 0xC0002008, words({A})),
          row(CALL(qzMost150SetSPDIFMode(port, 2, USER, A)), 0xC0002010, words({A})),
          row(CALL(qzMost150GetMPR(port, 2, USER, A)), 0xC0002048, words({A})),
          row(CALL(qzMost150GetNPR(port, 2, USER, A)), 0xC000204C, words({A})),
          row(CALL(qzMost150GetSpecialNodeInfo(port, 2, USER, A)), 0xC0002054, words({A})),
          row(CALL(qzMost150SetFrequency(port, 2, USER, A)), 0xC0002058, words({A})),
          row(CALL(qzMost150SyncGetVolume(port, 2, USER, A)), 0xC0002088, words({A})),
          row(CALL(qzMost150SyncGetMute(port, 2, USER, A)), 0xC0002090, words({A})),
          row(CALL(qzMost150GetRxLightLockStatus(port, 2, USER, A)), 0xC0002094, words({A})),
          row(CALL(qzMost150SetTxLight(port, 2, USER, A)), 0xC0002098, words({A})),
          row(CALL(qzMost150SetTxLightPower(port, 2, USER, A)), 0xC00020A0, words({A})),
          row(CALL(qzMost150CtrlGenerateBusload(port, 2, USER, A)), 0xC00020B4, words({A})),
          row(CALL(qzMost150AsyncGenerateBusload(port, 2, USER, A)), 0xC00020BC, words({A})),
          row(CALL(qzMost150FilterEvent(port, 2, USER, A)), 0xC00020C4, words({A})),
          row(CALL(qzMost150CtrlBusStatistic(port, 2, A)), 0xC00020C8, words({A}), 0),
          row(CALL(qzMost150SetECLLine(port, 2, USER, A)), 0xC00020D4, words({A})),
          row(CALL(qzMost150SetECLTermination(port, 2, USER, A)), 0xC00020D8, words({A})),
          row(CALL(qzMost150EclGenerateSeq(port, 2, USER, A)), 0xC0002110, words({A})),
          row(CALL(qzMost150SetECLGlitchFilter(port, 2, USER, A)), 0xC0002114, words({A})),
          row(CALL(qzMost150SwitchLed(port, 2, USER, A)), 0xC0002118, words({A})),
          row(CALL(qzMost150SetSSOResult(port, 2, USER, A)), 0xC000211C, words({A})),
          row(CALL(qzMost150SyncSetVolume(port, 2, USER, A, B)), 0xC0002084, words({A, B})),
          row(CALL(qzMost150SyncSetMute(port, 2, USER, A, B)), 0xC000208C, words({A, B})),
          row(CALL(qzMost150ConfigureRxBuffer(port, 2, USER, A, B)), 0xC00020AC, words({A, B})),
          row(CALL(qzMost150GenerateLightError(port, 2, USER, A, B, C)), 0xC00020A4,
              words({A, B, C})),
          row(CALL(qzMost150GenerateLockError(port, 2, USER, A, B, C)), 0xC00020A8,
              words({A, B, C})),
          row(CALL(qzMost150GenerateBypassStress(port, 2, USER, A, B, C)), 0xC0002108,
              words({A, B, C})),
          row(CALL(qzMost150StreamClose(port, 2, USER, A)), 0xC00020E8, words({A})),
          row(CALL(qzMost150StreamStop(port, 2, USER, A)), 0xC00020F0, words({A})),
          row(CALL(qzMost150StreamClearTxFifo(port, 2, USER, A)), 0xC00020F8, words({A})),
      },
      1);
}

TEST_F(Most150, RequestsWithRecordsReachTheDriver) {
  const auto node = patterned<s_qz_most150_special_node_info>();
  const auto ctrl = patterned<s_qz_most150_ctrl_message>();
  const auto async = patterned<s_qz_most150_async_message>();
  const auto ethernet = patterned<s_qz_most150_ethernet_message>();
  const auto ctrlLoad = patterned<s_qz_most150_ctrl_busload>();
  const auto asyncLoad = patterned<s_qz_most150_async_busload>();
  const s_qz_most150_sync_audio audio{.label = 1, .width = 2, .device = 3, .mode = 4};
  auto info = patterned<s_qz_most150_stream_info>();
  // Only the first word is an input: the request carries A and 76 zero bytes, and B must not
  // appear in it.
  uint32_t state[20] = {A, B};
  // The handle is where the answer goes, so its 9 is not sent, and the request has 0 in that
  // place.
  uint32_t handle = 9;
  const s_qz_most150_stream_open stream{&handle, {1, 2, 3, 4}};
  const std::vector<uint32_t> first(200, A), second(200, B);
  // Both lists have fixed places, at bytes 4 and 804 of the payload, with 800 bytes or 200 entries
  // each. The row with one entry shows that the second list does not move up: B stays at 804.
  Bytes longest = words({200}).resize(1604);
  longest.setBytes(4, {first.data(), 800}).setBytes(804, {second.data(), 800});

  // Blocks keep their full size however little is used. A stream start has room for 8 entries, so
  // with none it still sends C and 36 zero bytes, 40 in all. The record of the control busload
  // starts 4 bytes into its payload, and 4 + 75 leave one zero byte at the end of the 80.
  expectSent({
      row(CALL(qzMost150SetSpecialNodeInfo(port, 1, USER, &node)), 0xC0002050, pattern(38)),
      row(CALL(qzMost150CtrlTransmit(port, 1, USER, &ctrl)), 0xC0002060, pattern(63)),
      row(CALL(qzMost150AsyncTransmit(port, 1, USER, &async)), 0xC0002064, pattern(1616)),
      row(CALL(qzMost150EthernetTransmit(port, 1, USER, &ethernet)), 0xC0002068, pattern(1624)),
      row(CALL(qzMost150CtrlSyncAudio(port, 1, USER, &audio)), 0xC0002080, words({1, 2, 3, 4})),
      row(CALL(qzMost150CtrlConfigureBusload(port, 1, USER, &ctrlLoad)), 0xC00020B0,
          Bytes(80).setBytes(4, pattern(75))),
      row(CALL(qzMost150AsyncConfigureBusload(port, 1, USER, &asyncLoad)), 0xC00020B8,
          pattern(1640)),
      row(CALL(qzMost150EclConfigureSeq(port, 1, USER, 1, first.data(), second.data())), 0xC000210C,
          words({1, A}).resize(1604).setU32(804, B)),
      row(CALL(qzMost150EclConfigureSeq(port, 1, USER, 200, first.data(), second.data())),
          0xC000210C, longest),
      row(CALL(qzMost150GetDeviceState(port, 1, 80, state)), 0xC00020C0, words({A}).resize(80), 0),
      row(CALL(qzMost150StreamOpen(port, 1, USER, &stream)), 0xC00020E4, words({0, 1, 2, 3, 4})),
      row(CALL(qzMost150StreamStart(port, 1, USER, C, 0, nullptr)), 0xC00020EC,
          words({C}).resize(40)),
      row(CALL(qzMost150StreamStart(port, 1, USER, C, 8, first.data())), 0xC00020EC,
          words({C, 8, A, A, A, A, A, A, A, A})),
      row(CALL(qzMost150StreamGetInfo(port, 1, USER, &info)), 0xC00020FC, pattern(4).resize(56)),
  });
}

TEST_F(Most150, RefusedCallsSendNothing) {
  const uint32_t list[201] = {};
  uint32_t word = 4;
  uint8_t buffer[4] = {};
  const s_qz_most150_stream_open noHandle{};
  // The rows with two faults fix the order of the checks: first the port (118), then how many
  // channels are named (111), and only then the other arguments (101). The count 0x40000001 times
  // 4 bytes is 0x100000004, which is 4 in 32 bits, so a limit on a 32 bit byte size would let it
  // through. The read that gives 155 has valid arguments, but no ring is mapped.
  expectRefused({
      {CALL(qzMost150Startup(port + 1, 1, USER)), 118},
      {CALL(qzMost150Startup(port, 0, USER)), 204},
      {CALL(qzMost150Startup(port, 0b101, USER)), 204},
      {CALL(qzMost150CtrlTransmit(port + 1, 1, USER, nullptr)), 118},
      {CALL(qzMost150SetSpecialNodeInfo(port, 1, USER, nullptr)), 101},
      {CALL(qzMost150CtrlSyncAudio(port, 1, USER, nullptr)), 101},
      {CALL(qzMost150CtrlConfigureBusload(port, 1, USER, nullptr)), 101},
      {CALL(qzMost150AsyncConfigureBusload(port, 1, USER, nullptr)), 101},
      {CALL(qzMost150EclConfigureSeq(port + 1, 1, USER, 1, nullptr, list)), 118},
      {CALL(qzMost150EclConfigureSeq(port, 1, USER, 1, nullptr, list)), 101},
      {CALL(qzMost150EclConfigureSeq(port, 1, USER, 1, list, nullptr)), 101},
      {CALL(qzMost150EclConfigureSeq(port, 1, USER, 201, list, list)), 101},
      {CALL(qzMost150EclConfigureSeq(port, 1, USER, 0x40000001, list, list)), 101},
      {CALL(qzMost150GetDeviceState(port, 1, 0, &word)), 101},
      {CALL(qzMost150GetDeviceState(port, 1, 4, nullptr)), 101},
      {CALL(qzMost150StreamOpen(port, 3, USER, nullptr)), 111},
      {CALL(qzMost150StreamOpen(port, 1, USER, nullptr)), 101},
      {CALL(qzMost150StreamOpen(port, 1, USER, &noHandle)), 101},
      {CALL(qzMost150StreamStop(port, 3, USER, A)), 111},
      {CALL(qzMost150StreamStart(port, 3, USER, A, 1, list)), 111},
      {CALL(qzMost150StreamStart(port, 1, USER, A, 1, nullptr)), 101},
      {CALL(qzMost150StreamStart(port, 1, USER, A, 9, list)), 101},
      {CALL(qzMost150StreamGetInfo(port, 3, USER, nullptr)), 111},
      {CALL(qzMost150StreamGetInfo(port, 1, USER, nullptr)), 101},
      {CALL(qzMost150StreamTransmitData(port, 3, USER, A, buffer, &word)), 111},
      {CALL(qzMost150StreamTransmitData(port, 1, USER, A, nullptr, &word)), 101},
      {CALL(qzMost150StreamTransmitData(port, 1, USER, A, buffer, nullptr)), 101},
      {CALL(qzMost150StreamInitRxFifo(port, 3)), 111},
      {CALL(qzMost150StreamReceiveData(port, 1, nullptr, &word)), 101},
      {CALL(qzMost150StreamReceiveData(port, 1, buffer, nullptr)), 101},
      {CALL(qzMost150StreamReceiveData(port, 1, buffer, &word)), 155},
      {CALL(qzMost150Receive(port, nullptr)), 101},
  });
}

TEST_F(Most150, TheFirstStatusWordIsTheAnswer) {
  sim::when(0xC0002078).at(channel(0)).reply(statusWord(0x12345));
  sim::when(0xC0002078).at(channel(1)).reply(statusWord(0));
  // A status has 16 bits, so 0x12345 arrives as 0x2345.
  EXPECT_EQ(qzMost150Startup(port, 3, USER), 0x2345);
  // One block serves both channels in turn, so channel 1 is sent what channel 0 wrote into the
  // status word.
  EXPECT_EQ(sim::requests(channel(1), 0xC0002078).at(0).in, words({USER, 0x12345}));

  sim::when(0xC0002078).at(channel(1)).reply(statusWord(77));
  // The 77 of channel 1 comes second and does not replace the first, and neither does the failed
  // request after it.
  EXPECT_EQ(qzMost150Startup(port, 3, USER), 0x2345);
  sim::when(0xC0002078).at(channel(1)).fail(sim::error::INVALID_FUNCTION);
  EXPECT_EQ(qzMost150Startup(port, 3, USER), 0x2345);

  // Unlike a status word, a failed request ends the call.
  sim::when(0xC0002074).at(channel(0)).fail(sim::error::INVALID_FUNCTION);
  EXPECT_EQ(qzMost150Shutdown(port, 3, USER), 117);
  EXPECT_EQ(sim::requests(0xC0002074).size(), 1U);
}

TEST_F(Most150, TheDeviceStateIsCutToTheReplyAndToTheCallersRoom) {
  // Copied is the smallest of the caller's size, the 80 bytes of state and the bytes returned less
  // the 8 of the header: 18 returned leave 10. With 7 the header is not even whole, and nothing
  // may be copied.
  const struct {
    uint32_t size, returned, copied;
  } cases[] = {{2, 88, 2}, {200, 88, 80}, {200, 4000, 80}, {200, 18, 10}, {200, 7, 0}};
  for (const auto [size, returned, copied] : cases) {
    sim::when(0xC00020C0).reply([returned = returned](sim::Request& request) {
      // The status word 77 has no effect on the answer, which is 0 below.
      request.out.setU32(4, 77).setBytes(8, pattern(80));
      request.returned = returned;
    });
    Bytes state(size);
    EXPECT_EQ(qzMost150GetDeviceState(port, 1, size, state.data()), 0);
    EXPECT_EQ(state, pattern(copied).resize(size)) << returned << " bytes returned";
  }
}

TEST_F(Most150, StreamRepliesReachTheCaller) {
  uint32_t handle = 9;
  const s_qz_most150_stream_open stream{&handle, {}};
  s_qz_most150_stream_info info{A, {1}};
  const Bytes before = Bytes::of(info);

  sim::when().fail(sim::error::INVALID_FUNCTION);
  EXPECT_EQ(qzMost150StreamOpen(port, 1, USER, &stream), 117);
  EXPECT_EQ(handle, 0U);
  EXPECT_EQ(qzMost150StreamGetInfo(port, 1, USER, &info), 117);
  EXPECT_EQ(Bytes::of(info), before);

  sim::when().reply(
      [](sim::Request& request) { request.out.setBytes(8, pattern(request.out.size() - 8)); });
  EXPECT_EQ(qzMost150StreamOpen(port, 1, USER, &stream), 0);
  EXPECT_EQ(handle, 0x04030201U);
  EXPECT_EQ(qzMost150StreamGetInfo(port, 1, USER, &info), 0);
  EXPECT_EQ(Bytes::of(info), pattern(56));
}

TEST_F(Most150, StreamDataGoesOnFromWhereTheDeviceStopped) {
  // The device claims more than it was sent, and the claim is cut to the chunk's 2036 bytes. It
  // then takes only 2000 of the second chunk, so the third starts at 2036 + 2000 = 4036 and
  // carries the last 964.
  sim::when(STREAM_DATA).nth(1).reply([](sim::Request& request) { request.out.setU32(12, 9999); });
  sim::when(STREAM_DATA).nth(2).reply([](sim::Request& request) { request.out.setU32(12, 2000); });
  uint32_t size = 5000;
  EXPECT_EQ(qzMost150StreamTransmitData(port, 1, USER, A, data.data(), &size), 0);
  EXPECT_EQ(size, 5000U);
  size = 0;
  EXPECT_EQ(qzMost150StreamTransmitData(port, 1, USER, A, data.data(), &size), 0);

  const auto chunk = [&](size_t from, uint32_t length) {
    // Four header words, then the data from byte 16. The block is 2056 bytes even for the short
    // last chunk, and what the data does not fill is zero.
    return words({USER, 0, A, length}).resize(2056).setBytes(16, data.slice(from, length));
  };
  const auto requests = sim::requests(STREAM_DATA);
  ASSERT_EQ(requests.size(), 3U);
  EXPECT_EQ(requests[0].in, chunk(0, 2036));
  EXPECT_EQ(requests[1].in, chunk(2036, 2036));
  EXPECT_EQ(requests[2].in, chunk(4036, 964));
  EXPECT_EQ(requests[2].outSize, 2056U);
}

TEST_F(Most150, StreamDataEndsAtTheFirstRefusalAndCountsOnlyWhatWasTaken) {
  // The first chunk is taken whole in each case, 2036 bytes. A second chunk of which nothing is
  // taken ends the call with 11, though its status is 0. A status of 78 with 100 bytes taken still
  // counts those: 2036 + 100 = 2136.
  const struct {
    sim::Handler secondChunk;
    QZstatus status;
    uint32_t taken;
  } cases[] = {
      {[](sim::Request& request) { request.out.setU32(12, 0); }, 11, 2036},
      {[](sim::Request& request) { request.fail(sim::error::INVALID_FUNCTION); }, 117, 2036},
      {statusWord(77), 77, 2036},
      {[](sim::Request& request) { request.out.setU32(4, 78).setU32(12, 100); }, 78, 2136},
  };
  for (const auto& [secondChunk, status, taken] : cases) {
    sim::clearRecord();
    sim::when(STREAM_DATA).nth(2).reply(secondChunk);
    uint32_t size = 5000;
    EXPECT_EQ(qzMost150StreamTransmitData(port, 1, USER, A, data.data(), &size), status);
    EXPECT_EQ(size, taken) << status;
    EXPECT_EQ(sim::requests().size(), 2U) << status;
  }
}

TEST_F(Most150, AStreamRingIsMappedOncePerChannelAndPort) {
  serveStreamRing(1);
  // The first attempt ends at the first request with 255, the second at the second request with
  // 117, and the third gets through. The fourth finds the ring mapped and sends nothing, which
  // makes five codes in all.
  sim::when(0xC0002100).nth(1).fail(sim::error::INVALID_FUNCTION);
  sim::when(0xC0002104).nth(1).fail(sim::error::INVALID_FUNCTION);
  sim::clearRecord();
  EXPECT_EQ(qzMost150StreamInitRxFifo(port, 2), 255);
  EXPECT_EQ(qzMost150StreamInitRxFifo(port, 2), 117);
  EXPECT_EQ(qzMost150StreamInitRxFifo(port, 2), 0);
  EXPECT_EQ(qzMost150StreamInitRxFifo(port, 2), 0);
  EXPECT_EQ(sim::codesOf(sim::requests()),
            (std::vector{0xC0002100, 0xC0002100, 0xC0002104, 0xC0002100, 0xC0002104}));
  EXPECT_EQ(sim::lastRequest(0xC0002100).in, words({0, 255}));
  EXPECT_EQ(sim::lastRequest(0xC0002104).in, Bytes(16));

  uint8_t byte = 0;
  uint32_t size = 1;
  // A mapped ring without data gives 10, and 155 means that the channel has no ring.
  EXPECT_EQ(qzMost150StreamReceiveData(port, 2, &byte, &size), 10);
  EXPECT_EQ(qzMost150StreamReceiveData(port, 1, &byte, &size), 155);
  closePort();
  EXPECT_TRUE(sim::wasTraced("KCanIoPort::closePort, most150close: PH: 0, stat: 0\n"));
  openByMask(0b011);
  EXPECT_EQ(qzMost150StreamReceiveData(port, 2, &byte, &size), 155);
}

TEST_F(Most150, StreamBytesAreReadAcrossTheWrap) {
  sim::Ring& ring = serveStreamRing(2);
  openByIndex({2});
  ASSERT_EQ(qzMost150StreamInitRxFifo(port, 2), 0);
  // From 230 there are 26 bytes up to the end of the 256, so 24 of the 50 lie at the start. The
  // first read takes 10, and the second meets the wrap after 16 and returns 16 + 24 = 40, less
  // than the 100 asked for.
  ring.restartAt(230);
  ring.push(data.slice(0, 50));

  Bytes buffer(110);
  uint32_t size = 10;
  EXPECT_EQ(qzMost150StreamReceiveData(port, 2, buffer.data(), &size), 0);
  size = 100;
  EXPECT_EQ(qzMost150StreamReceiveData(port, 2, buffer.data() + 10, &size), 0);
  EXPECT_EQ(size, 40U);
  EXPECT_EQ(buffer, pattern(50).resize(110));

  ring.setWord(0, 3);
  EXPECT_EQ(qzMost150StreamReceiveData(port, 2, buffer.data(), &size), 112);
}

TEST_F(Most150, AnEventIsDeliveredAcrossTheWrapWithCleanTimeStamps) {
  // The low 13 bits of both time stamps are cleared: 0x7FFF becomes 0x6000 and 0x3FFF becomes
  // 0x2000. The trace line below has the stamp from before that, 0x7FFF = 32767.
  Bytes record = queueRecord(1680, 0x123).setU16(6, 1).setU64(16, 0x7FFF).setU64(24, 0x3FFF);
  expectDeliveredAcrossWrap(qzMost150Receive, record,
                            Bytes(record).setU64(16, 0x6000).setU64(24, 0x2000));
  EXPECT_TRUE(sim::wasTraced("MOST_ADVANCED:: qzMost150Receive, PH:0, CI:1, tag:0x123, t:32767\n"));

  sim::clearRecord();
  auto event = patterned<s_qz_most150_event>();
  EXPECT_EQ(qzMost150Receive(port, &event), 10);
  // An empty queue leaves the caller's event as it was, except that the low bits of its time
  // stamps are cleared all the same.
  EXPECT_EQ(Bytes::of(event), pattern(sizeof event).clearBits(16, 0x1FFF).clearBits(24, 0x1FFF));
  EXPECT_TRUE(sim::traceLines().empty());
}

TEST_F(Most150, FinalizingSetsTheFilterOrFails) {
  for (const uint32_t number : {0U, 1U})
    EXPECT_EQ(sim::requests(channel(number), 0xC00020C4).at(0).in, words({0, 0, 2}));
  EXPECT_TRUE(sim::requests(0x800028A4).empty());

  sim::when(0xC00020C4).reply(statusWord(77));
  uint32_t other = 0;
  // The third channel is free, so only the filter's status 77 can make this open fail.
  uint64_t permission = 4;
  EXPECT_EQ(qzOpenPort(&other, "test", 4, &permission, 16384, 4, 0x10), 255);
  EXPECT_TRUE(sim::wasTraced("Most150 Setup filter: 77\n"));
}

TEST_F(Most150, TraceLinesCarryTheArgumentsAndTheFailure) {
  const s_qz_most150_sync_audio audio{.label = 1, .width = 2, .device = 3, .mode = 4};
  qzMost150CtrlSyncAudio(port, 1, USER, &audio);
  // No channel has bit 40, so the call is refused with 204, and the refusal gets a trace line with
  // the full 64 bit mask. In it the device is hexadecimal and the volume decimal.
  qzMost150SyncSetVolume(port, 1ULL << 40, USER, 0xAB, 12);
  qzMost150SetECLTermination(port, 1, USER, 1);
  for (const char* line : {
           "MOST_BASIC:: qzMost150CtrlSyncAudio port=0 access=0x1 userHandle=0xbeef\n",
           "  device=3 label=1 width=2 mode=4\n",
           "Error 204 qzMost150SyncSetVolume port=0 access=0x10000000000 userHandle=0xbeef "
           "device=0xAB, volume=12\n",
           "qzMost150SetECL port=0",
       }) {
    EXPECT_TRUE(sim::wasTraced(line)) << line;
  }
}

}  // namespace
}  // namespace buses
