// Sending frames on a network, and receiving its events.
#include "tests/ethernet/networks/open_network.h"

namespace {

using networks::frameOf;
using sim::Bytes;

constexpr uint32_t BY_COPY = 0xD00020B4;
constexpr uint32_t BY_REFERENCE = 0xD00020B7;

// The parameter says whether the driver takes frames by reference.
class NetworkSend : public networks::NetworkTest, public testing::WithParamInterface<bool> {
 protected:
  // The record is cleared after the networks are opened, so a test that looks at sim::requests()
  // sees its own sends and not the requests of the setup.
  NetworkSend() {
    sim::NetworkDevicePlan plan = networks::twoNetworks();
    plan.byReference = plan.throughInterface = GetParam();
    start(plan);
    sim::clearRecord();
  }

  // The entries share the one frame_ and carry their index as user handle, which lets a test check
  // the order in which the events arrive.
  std::vector<s_net_send_entry> entries(uint16_t count) const {
    std::vector<s_net_send_entry> result;
    for (uint16_t index = 0; index < count; ++index)
      result.push_back({network_, virtualPort_, index, &frame_});
    return result;
  }

  using Outcome = std::pair<int, uint32_t>;
  // The count goes in as the size of the batch and comes back as the number of frames sent, so the
  // pair is built only after the call.
  static Outcome sendAll(const std::vector<s_net_send_entry>& batch) {
    auto count = static_cast<uint32_t>(batch.size());
    const QZstatus status = qzNetEthSendMultiple(batch.data(), &count);
    return {status, count};
  }

  s_qz_eth_tx_frame frame_ = frameOf(24);
};

INSTANTIATE_TEST_SUITE_P(, NetworkSend, testing::Bool());

TEST_P(NetworkSend, TheLargestFrameCrossesTheSwitch) {
  frame_ = frameOf(1600);
  frame_.flags = 1;
  frame_.driverHeader[11] = 0xEE;
  ASSERT_EQ(qzNetEthSend(network_, virtualPort_, 0xBEEF, &frame_), 0);

  const auto address = reinterpret_cast<uint64_t>(&frame_);
  // By copy, the request is a 10-byte header and the whole frame, 40 bytes before the data and
  // 1600 of data, which makes 1650. By reference, it is one 16-byte entry with the frame's
  // address, so the frame has to stay in place during the call.
  EXPECT_EQ(sim::lastRequest(GetParam() ? BY_REFERENCE : BY_COPY).in,
            GetParam()
                ? Bytes(16).setU64(0, address).setU16(8, 0x100).setU32(12, 0xBEEF)
                : Bytes(1650).setU32(0, 0xBEEF).setU16(8, 0x100).setBytes(10, Bytes::of(frame_)));
  const Bytes event = receive();
  ASSERT_EQ(event.size(), 1672U);
  EXPECT_EQ(event.u16(4), sim::TAG_FRAME_AT_MEASUREMENT_POINT);
  EXPECT_EQ(Bytes(event.slice(72, 1600)), Bytes::of(frame_.data));

  // The application's memory may end with the data.
  const Bytes shortest = Bytes::of(frameOf(24)).slice(0, 64);
  // These 64 bytes are the 40 before the data and 24 of data. A send that read a whole
  // s_qz_eth_tx_frame would run past them.
  const auto* cut = reinterpret_cast<const s_qz_eth_tx_frame*>(shortest.data());
  ASSERT_EQ(qzNetEthSend(network_, measurementPoint_, 0, cut), 0);
  EXPECT_EQ(receive().u16(4), sim::TAG_FRAME_AT_VIRTUAL_PORT);

  ASSERT_EQ(qzNetDeactivateNetwork(network_), 0);
  EXPECT_EQ(qzNetEthSend(network_, virtualPort_, 0, &frame_), 113);
  EXPECT_EQ(sendAll(entries(2)), Outcome(113, 0));
}

TEST_P(NetworkSend, NothingWrongReachesTheDriver) {
  // The same entry goes through both ways of sending, which have to agree on the status, and the
  // batch must count no frame as sent.
  const auto expectRefusal = [](const s_net_send_entry& entry, int status) {
    EXPECT_EQ(qzNetEthSend(entry.networkHandle, entry.ethPortHandle, 0, entry.frame), status);
    EXPECT_EQ(sendAll({entry}), Outcome(status, 0));
  };
  // The last two name a virtual port that is not there, beside a measurement point that is.
  for (const uint32_t port : {0x0U, 0x000100U, 0x030100U, 0x010000U, 0x010200U, 0x010003U,
                              0x010101U, 0x80010100U, 0x010201U, 0x020101U}) {
    SCOPED_TRACE(port);
    expectRefusal({network_, port, 0, &frame_}, 118);
  }
  // Each pair puts one value at one offset of a valid frame. Offset 8 holds the data length, and
  // 23 and 1601 lie just outside its range of 24 to 1600.
  for (const auto& [offset, value] :
       {std::pair<size_t, uint16_t>{0, 1}, {4, 2}, {8, 23}, {8, 1601}, {10, 1}, {12, 1}, {26, 1}}) {
    SCOPED_TRACE(offset);
    const auto spoilt = Bytes::of(frame_).setU16(offset, value).get<s_qz_eth_tx_frame>();
    expectRefusal({network_, virtualPort_, 0, &spoilt}, 101);
  }
  expectRefusal({network_, virtualPort_, 0, nullptr}, 101);
  expectRefusal({network_ + 1, virtualPort_, 0, &frame_}, 155);
  EXPECT_EQ(sendAll({}), Outcome(101, 0));
  // This check has to stand before the next send, the first in this test that succeeds.
  EXPECT_TRUE(sim::requests().empty());

  EXPECT_EQ(qzNetEthSend(network_, 0x7F010103, 0, &frame_), 0);  // Only the virtual port is there.

  // A queue that could not be finalized leaves its network half open.
  uint32_t queue = 0;
  uint32_t halfOpen = 0;
  ASSERT_EQ(qzNetEthCreateReceiveQueue(&queue, "test", 0, 0), 0);
  ASSERT_EQ(qzNetEthAddNetworkToReceiveQueue("Net1", queue, &halfOpen), 0);
  // The handle was already written when the network was added, so the caller holds one although
  // finalizing fails. Sending on it gives the same 155 as an unknown handle.
  sim::when(0x80002060).fail(sim::error::BUSY);
  ASSERT_EQ(qzNetEthFinalizeReceiveQueue(queue), 117);
  expectRefusal({halfOpen, virtualPort_, 0, &frame_}, 155);
}

TEST_P(NetworkSend, ABatchEndsAt64FramesAndWhereTheSegmentChanges) {
  const uint32_t other = open("Net2");
  uint32_t otherPort = 0;
  ASSERT_EQ(qzNetOpenVirtualPort(other, "VirtualC", &otherPort, 0), 0);
  ASSERT_EQ(qzNetActivateNetwork(other), 0);
  std::vector<s_net_send_entry> batch = entries(68);
  // By reference, entries 0 to 63 fill the first request. Entry 64 goes alone because 65 names
  // another port, 65 goes alone because 66 returns to the virtual port, and 67 belongs to another
  // network, hence the sizes 64, 1, 1, 1, 1.
  batch[65].ethPortHandle = measurementPoint_;
  batch[67] = {other, otherPort, 67, &frame_};

  EXPECT_EQ(sendAll(batch), Outcome(0, 68));

  std::vector<size_t> sizes;
  for (const auto& request : sim::requests(BY_REFERENCE)) sizes.push_back(request.in.size() / 16);
  EXPECT_EQ(sizes, (GetParam() ? std::vector<size_t>{64, 1, 1, 1, 1} : std::vector<size_t>{}));
  // Entry 67 went to Net2, so this network gets the user handles 0 to 66 and then nothing.
  for (uint32_t userHandle = 0; userHandle < 67; ++userHandle)
    ASSERT_EQ(receive().u32(32), userHandle);
  EXPECT_EQ(receive().size(), 0U);
}

TEST_P(NetworkSend, TheCountTellsHowFarABatchGot) {
  std::vector<s_net_send_entry> batch = entries(70);
  // Port 0 is refused, but three frames are already out, so the status is 0 and the count alone
  // tells the caller where the batch stopped.
  batch[3].ethPortHandle = 0;
  EXPECT_EQ(sendAll(batch), Outcome(0, 3));

  // By copy, the sixth frame fails after five have gone. By reference, the driver reports 80 bytes
  // taken, which is five entries of 16, and the library does not go on with the rest.
  sim::when(BY_COPY).nth(6).fail(sim::error::BUSY);
  sim::when(BY_REFERENCE).nth(1).reply([](sim::Request& request) { request.returned = 5 * 16; });
  EXPECT_EQ(sendAll(entries(70)), Outcome(0, 5));

  if (!GetParam()) return;
  sim::when(BY_REFERENCE).reply([](sim::Request& request) { request.returned = 0; });
  EXPECT_EQ(sendAll(entries(2)), Outcome(11, 0));
  // 1600 bytes would be 100 entries, so the count is held to the two that were given.
  sim::when(BY_REFERENCE).reply([](sim::Request& request) { request.returned = 1600; });
  EXPECT_EQ(sendAll(entries(2)), Outcome(0, 2));
}

class NetworkReceive : public networks::NetworkTest {
 protected:
  // The 0xFF filling makes a field that the library clears stand out from one that it leaves
  // alone.
  static Bytes eventOf(uint16_t tag, uint32_t size = 48) {
    return Bytes(size).fill(0xFF).setU32(0, size).setU16(4, tag);
  }
  QZstatus read(uint32_t* words = nullptr) {
    return qzNetEthReceive(network_, &event_, &wordCount_, words);
  }

  sim::ReceiveQueue& queue_ = sim::queueOf(start().segment(0));
  s_qz_eth_event event_{};
  uint32_t wordCount_ = 0;
};

TEST_F(NetworkReceive, HandsOutPublicEventsWithoutTheDriversOwnFields) {
  struct Case {
    uint16_t tag;
    size_t clearedAt;
    size_t cleared;
  };
  // Some tags have one or two more bytes cleared, at offset 38 or 42. For 0x520 the size is 0, so
  // the extra step changes nothing.
  for (const Case& each : {Case{0x520, 0, 0},
                           {0x550, 38, 1},
                           {0x560, 38, 1},
                           {0x562, 38, 1},
                           {0x551, 42, 1},
                           {0x553, 42, 1},
                           {0x561, 42, 1},
                           {0x563, 42, 1},
                           {0x552, 38, 2}}) {
    queue_.push(sim::networkRecord(eventOf(0x554)));
    queue_.push(sim::networkRecord(eventOf(each.tag)));
    Bytes expected = eventOf(each.tag).setU16(14, 0).setU64(16, 0).setU16(24, 0xE000);
    EXPECT_EQ(receive(), expected.setBytes(each.clearedAt, Bytes(each.cleared)));
  }

  // The tag is looked at before the length. An event of 4000 bytes is too long for the caller, yet
  // the result is the 10 of an empty queue, and the record is gone from the ring.
  queue_.push(sim::networkRecord(eventOf(0x521, 4000)));
  EXPECT_EQ(read(), 10);
  EXPECT_EQ(queue_.ring.level(), 0U);
}

TEST_F(NetworkReceive, FillsTheWordsAsFarAsThereIsRoomWhereverTheRingWraps) {
  // Each pass starts the first record untilEnd bytes before the end of the ring, so the end cuts
  // the records four bytes further on each time.
  for (uint32_t untilEnd = 4; untilEnd < 140; untilEnd += 4) {
    queue_.ring.restartAt(queue_.ring.capacity() - untilEnd);
    queue_.push(sim::networkRecord(eventOf(0x999)));  // Must not use up the room.
    queue_.push(sim::networkRecord(eventOf(0x552).setU32(44, untilEnd), {1, 2, 3}));
    queue_.push(sim::networkRecord(eventOf(0x520), {4}));
    std::array<uint32_t, 2> words{};
    // The count is the room in words on the way in and the words delivered on the way out. Of 1, 2
    // and 3 two fit, and the third is dropped with its record, so the next read delivers 4.
    wordCount_ = 2;

    // Whichever field the end of the ring cuts, the event is cleaned alike.
    ASSERT_EQ(read(words.data()), 0);
    EXPECT_EQ(wordCount_, 2U);
    EXPECT_EQ(words, (std::array<uint32_t, 2>{1, 2}));
    EXPECT_EQ(Bytes::of(event_).resize(48), eventOf(0x552)
                                                .setU16(14, 0)
                                                .setU64(16, 0)
                                                .setU16(24, 0xE000)
                                                .setU16(38, 0)
                                                .setU32(44, untilEnd))
        << untilEnd;
    ASSERT_EQ(read(words.data()), 0);
    EXPECT_EQ(wordCount_, 1U);
    EXPECT_EQ(words[0], 4U);
  }
  // The last read left wordCount_ at 1, and room without a buffer is refused.
  EXPECT_EQ(read(nullptr), 101);
}

TEST_F(NetworkReceive, SkipsAMalformedRecordWhole) {
  const Bytes sound = sim::networkRecord(eventOf(0x520), {7});
  const std::pair<Bytes, int> cases[] = {
      {Bytes(sound).setU32(8, 6), 134},                 // No whole number of words.
      {Bytes(sound).setU32(8, 0xFFFFFFFC), 255},        // Words past the end.
      {Bytes(sound).setU32(20, 0), 255},                // An event without a length,
      {Bytes(sound).setU32(20, 52), 255},               // one past the end,
      {sim::networkRecord(eventOf(0x520, 2052)), 255},  // and one too long for the caller.
      {Bytes(12).setU32(0, 12), 255},                   // Not even a header.
      {Bytes(sound).setU32(20, 40), 0},                 // Padding behind the event does no harm.
  };
  for (const auto& [record, status] : cases) {
    queue_.push(record);
    // The next record holds an event of 2048 bytes, which is still accepted. Receiving it right
    // away shows that the reader found the proper start of the record behind the bad one.
    queue_.push(sim::networkRecord(eventOf(0x550, 2048)));
    EXPECT_EQ(read(), status) << record;
    EXPECT_EQ(receive().size(), 2048U) << record;
  }

  // An incomplete record counts as an empty queue and stays in the ring until the rest arrives.
  queue_.push(sound.slice(0, 32));
  EXPECT_EQ(read(), 10);
  queue_.push(sound.slice(32, sound.size() - 32));
  EXPECT_EQ(read(), 0);
  queue_.ring.setWord(0, 3);
  EXPECT_EQ(read(), 112);
}

TEST_F(NetworkReceive, AChannelsEventLosesOnlyItsReservedWordAndLowTimeBits) {
  queue_.push(eventOf(0x500));
  ASSERT_EQ(qzEthReceive(network_, &event_), 0);
  EXPECT_EQ(Bytes::of(event_).resize(48), eventOf(0x500).setU64(16, 0).setU16(24, 0xE000));
  EXPECT_EQ(qzEthReceive(network_, &event_), 10);
  EXPECT_EQ(qzEthReceive(network_ + 1, &event_), 155);
  EXPECT_EQ(qzEthReceive(network_, nullptr), 101);
}

}  // namespace
