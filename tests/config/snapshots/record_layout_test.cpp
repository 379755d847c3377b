// One channel's way from the driver's replies into the records of the snapshots.
#include <memory>

#include "tests/support/fixture.h"

namespace {

using sim::Bytes;

struct Copy {
  size_t to;
  size_t from;
  size_t size = 4;
};

void copyFields(Bytes& record, const Bytes& reply, std::initializer_list<Copy> copies) {
  for (const auto& [to, from, size] : copies) record.setBytes(to, reply.slice(from, size));
}

// No two neighbouring fields hold the same value, so one that is read at a wrong place shows.
void scramble(Bytes& reply, size_t first, size_t end, size_t seed) {
  for (size_t at = first; at < end; ++at)
    reply.setU8(at, static_cast<uint8_t>(seed + at * 7 + at / 256));
}

class RecordLayout : public support::LibraryTest {
 protected:
  RecordLayout() { load(); }

  void takeSnapshots() {
    const auto classic = std::make_unique<s_qz_classic_drv_config>();
    ASSERT_EQ(qzGetDriverConfig(classic.get()), 0);
    entry = Bytes::of(classic->channel[0]);
    s_qz_ex_drv_config_header header{};
    header.deviceCount = header.channelCount = 1;
    ASSERT_EQ(qzGetDriverConfigEx(&header, exDevice.data(), 216, exChannel.data(), 208), 0);
  }

  sim::Device& device = sim::addDevice({.model = "Box", .hwIndex = 3, .channels = 1});
  Bytes& card = device.card;
  Bytes& info = device.channel(0).info;
  Bytes entry;
  Bytes exDevice = Bytes(216);
  Bytes exChannel = Bytes(208);
};

TEST_F(RecordLayout, EveryFieldComesFromItsPlaceInTheReplies) {
  scramble(card, 252, 332, 0x9B);
  scramble(info, 84, 136, 3);
  card.setU32(84, 4).setU32(88, 5).setU32(92, 6).setU32(96, 0x11).setU8(100, 0x22).setU8(264, 0x33);
  card.setU32(188, 7).setU32(192, 8).setU32(196, 9).setU32(200, 0x0A0B000C);
  card.setU32(244, 8'000'000).setU32(248, 399'999).setU32(276, 5).setU32(288, 0x80FE01FF);
  card.setU32(292, 0xF0010002).setU32(304, 0x30004).setU32(312, 0x50006).setU32(320, 0x70008);
  info.setBytes(0, Bytes(32).fill('n')).setU32(32, 2).setU32(36, 39).setU32(56, 8);
  info.setU32(64, 0x00200010).setU32(68, 0x56781234).setU32(72, 2).setU8(80, 3).setU32(84, 2);
  info.setU32(144, 0x10002).setU32(148, 0x20004);
  takeSnapshots();

  Bytes classic(227);
  classic.setText(0, std::string(31, 'n')).setU8(32, 60).setU8(33, 3).setU8(34, 2).setU16(35, 39);
  classic.setU64(42, 1).setU32(54, 0x00240012).setU8(58, 1).setU32(59, 2).setU32(99, 0x01020003);
  classic.setU32(103, 3).setU32(107, 0x0A0B000C).setU32(111, 0x04050006).setU32(115, 0x07080009);
  classic.setU32(119, 0x11223300).setU32(131, 80 << 16 | 3).setU32(147, 1001).setU32(151, 7100);
  classic.setText(155, "LIN TR039").setU32(187, 7).setU32(191, 6000).setU8(195, 12).setU8(196, 9);
  classic.setU8(198, 4).setU16(199, 600).setU16(201, 3600).setU32(203, 350000);
  classic.setU16(211, 5000).setU16(213, 5000);
  copyFields(classic, card, {{139, 256}, {143, 280}, {197, 260, 1}});
  copyFields(classic, info,
             {{37, 68},
              {63, 84, 32},
              {123, 116},
              {135, 120},
              {207, 124, 1},
              {208, 132, 1},
              {209, 128, 2}});
  EXPECT_EQ(entry, classic);

  Bytes box(216);
  box.setText(0, "Box").setU32(48, 60).setU32(52, 3).setU32(56, 1001).setU32(60, 7100);
  box.setU64(64, 0x0102000300000807).setU64(72, 0x0A0B000C00000201).setU64(88, 0x0405000600000605);
  box.setU64(104, 0x0708000900000403).setU32(112, 0x11223300).setU32(116, 80 << 16 | 3);
  box.setU32(136, 5).setU32(152, 1).setU32(156, ~0U).setU32(172, ~0U).setU32(180, 0xF0);
  box.setU32(184, 1).setU32(188, 0xFFFFFFFE).setU32(192, 0xFFFFFF80);
  copyFields(box, card, {{84, 256}, {100, 280}, {124, 268}, {132, 272}, {140, 260}, {168, 284}});
  copyFields(box, card, {{176, 296}, {196, 300}, {200, 308}, {204, 316}, {208, 324}, {212, 328}});
  copyFields(box, info, {{144, 132}});
  EXPECT_EQ(exDevice, box);

  Bytes channel(208);
  channel.setU32(0, 2).setU32(12, ~0U).setU32(16, 3).setU32(20, 1).setU64(24, 0x10);
  channel.setU32(40, 0x10012).setU32(48, 0x20024).setU32(56, 2).setU32(96, 4);
  channel.setText(100, "LIN TR039").setU32(148, 39).setU32(152, 0x5678);
  const uint32_t electricalData[] = {7, 6000000, 12000, 9000, 6000, 36000, 350000, 5000, 5000};
  channel.setBytes(168, Bytes::of(electricalData));
  copyFields(channel, info, {{64, 84, 32}, {156, 120}, {164, 116}});
  EXPECT_EQ(exChannel, channel);
}

TEST_F(RecordLayout, EachCapabilityHasItsBitInBothForms) {
  // The driver's bits in order, and the number of the bit that each sets; -1 for none.
  struct Word {
    size_t offset;
    std::map<int, std::pair<int, int>> bits;
  };
  Word word140{140, {{1, {22, 27}}, {4, {30, 32}}, {5, {-1, 12}}, {6, {-1, 36}}, {7, {-1, 37}}}};
  for (int bit = 9; bit <= 20; ++bit) word140.bits[bit] = {-1, bit + 30};
  const Word word56{56, {{0, {2, -1}}, {1, {0, 0}}, {5, {-1, 33}}, {6, {-1, 34}}}};
  const Word word52{52,
                    {{4, {10, 4}},   {5, {1, 1}},    {10, {5, 14}},  {11, {6, 18}},  {12, {3, 8}},
                     {13, {13, 5}},  {14, {14, 20}}, {15, {15, 6}},  {16, {16, 7}},  {18, {7, 19}},
                     {19, {12, 15}}, {20, {17, 24}}, {21, {18, 25}}, {22, {19, 26}}, {23, {23, -1}},
                     {24, {24, 28}}, {25, {25, 11}}, {26, {26, 29}}, {27, {27, 16}}, {29, {29, 35}},
                     {31, {31, 10}}}};
  const auto maskOf = [](int bit) { return bit < 0 ? 0 : uint64_t{1} << bit; };

  for (const auto& [offset, bits] : {word52, word56, word140}) {
    for (int bit = 0; bit < 32; ++bit) {
      SCOPED_TRACE(testing::Message() << "bit " << bit << " of the word at " << offset);
      info.setU32(52, 0).setU32(56, 0).setU32(140, 0).setU32(offset, 1U << bit);
      takeSnapshots();
      const auto [classic, extended] = bits.contains(bit) ? bits.at(bit) : std::pair(-1, -1);
      EXPECT_EQ(entry.u32(50), maskOf(classic));
      EXPECT_EQ(exChannel.u64(24), maskOf(extended) ^ 0x10);  // That bit says "not".
    }
  }

  info.setU32(140, 0).setU32(52, 3U << 21).setU32(44, 7);
  takeSnapshots();
  EXPECT_EQ(entry.u32(50), 0x40010U);
  EXPECT_EQ(exChannel.u64(24), 0x2000210U);
}

TEST_F(RecordLayout, TheModeCodeFollowsTypeBusAndTimeSync) {
  const struct {
    uint32_t hwType, busType, word56, timeSync, mode;
  } cases[] = {{60, 1, 0, 1, 4}, {60, 1, 2, 1, 2},  {60, 1, 2, 2, 4}, {1, 1, 0, 2, 2},
               {60, 4, 0, 1, 5}, {60, 16, 2, 1, 3}, {29, 4, 2, 1, 3}};
  for (const auto& each : cases) {
    card.setU32(64, each.hwType);
    info.setU32(72, each.busType).setU32(56, each.word56);
    ASSERT_EQ(qzSetApplicationTimeSync(each.timeSync, nullptr), 0);
    takeSnapshots();
    EXPECT_EQ(entry.u8(198), each.mode) << "case " << &each - cases;
    EXPECT_EQ(exChannel.u32(96), each.mode) << "case " << &each - cases;
  }
}

TEST_F(RecordLayout, TheTransceiverDecidesFlagsRateStatusAndBuses) {
  card.setU32(64, 6);
  info.setU32(40, 1).setU32(108, 2000).setU32(140, 1 << 5).setU16(68, 0x40).setU32(148, 0x1FFFF);
  const struct {
    uint32_t type, flags, rate, status, classicBuses, extendedBuses;
  } cases[] = {{333, 4, 500000, 8, 0xFFFF, 0x1FFFF}, {2, 8, 500000, 8, 0xFFFF, 0x1FFFF},
               {5, 16, 500000, 8, 0xFFFF, 0x1FFFF},  {7, 0, 500000, 8, 0xFFFF, 0x1FFFF},
               {29, 0, 0, 8, 0xFFFF, 0x1FFFF},       {0, 0, 0, 0, 0xFFA8, 0x107A8},
               {9999, 0, 0, 8, 0xFFFF, 0x1FFFF}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.type);
    info.setU32(36, each.type);
    takeSnapshots();
    EXPECT_EQ(entry.u32(187), each.flags);
    EXPECT_EQ(entry.u16(56), each.classicBuses);
    EXPECT_EQ(exChannel.u32(168), each.flags);
    EXPECT_EQ(exChannel.u32(204), each.rate);
    EXPECT_EQ(exChannel.u32(152), each.status);
    EXPECT_EQ(exChannel.u32(48), each.extendedBuses);
  }
  EXPECT_EQ(entry.text(155), "Unknown Transceiver 9999");
}

TEST_F(RecordLayout, SomeValuesAreTranslated) {
  info.setU32(116, 0x0102);
  for (const auto& [reported, shown] : {std::pair(-1, 0), {0, -1}, {-7, -1}}) {
    card.setU32(276, static_cast<uint32_t>(reported));
    takeSnapshots();
    EXPECT_EQ(exDevice.get<int32_t>(136), shown);
  }
  EXPECT_EQ(exChannel.u64(160), 0x0102000000000000U);
  EXPECT_EQ(entry.slice(63, 13), (Bytes{1, 0, 0, 0, 0x20, 0xA1, 7, 0, 1, 4, 3, 1, 1}));
}

}  // namespace
