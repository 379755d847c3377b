// Which records the snapshots hold, and how they are linked.
#include "sim/drivers/remote/carrier.h"
#include "tests/config/mixed_bench.h"

namespace {

using sim::Bytes;
using Rows = std::vector<std::vector<int32_t>>;

// The arrays have no spare byte, so that the address sanitizer sees a step beyond them.
struct Extended {
  Extended(uint32_t deviceRoom, uint32_t channelRoom, uint32_t deviceSize = 216,
           uint32_t channelSize = 208)
      : devices(Bytes(size_t{deviceRoom} * deviceSize).fill(0xEE)),
        channels(Bytes(size_t{channelRoom} * channelSize).fill(0xEE)) {
    header.deviceCount = deviceRoom;
    header.channelCount = channelRoom;
    status = qzGetDriverConfigEx(&header, devices.data(), deviceSize, channels.data(), channelSize);
  }

  auto device(size_t index) const { return devices.get<s_qz_ex_device_drv_config>(216 * index); }
  auto channel(size_t index) const { return channels.get<s_qz_ex_channel_drv_config>(208 * index); }
  std::pair<uint32_t, uint32_t> counts() const { return {header.deviceCount, header.channelCount}; }

  s_qz_ex_drv_config_header header{};
  Bytes devices;
  Bytes channels;
  QZstatus status;
};

// For each offset, the words at it in all records.
Rows columns(const Bytes& records, size_t recordSize, std::initializer_list<size_t> offsets) {
  Rows result;
  for (const size_t offset : offsets) {
    result.emplace_back();
    for (size_t at = offset; at < records.size(); at += recordSize)
      result.back().push_back(records.get<int32_t>(at));
  }
  return result;
}

Bytes classicBlock(QZstatus (*take)(s_qz_classic_drv_config*), QZstatus expected = 0) {
  Bytes block = Bytes(14576).fill(0xEE);
  EXPECT_EQ(take(reinterpret_cast<s_qz_classic_drv_config*>(block.data())), expected);
  return block;
}

Bytes entryOf(const Bytes& block, size_t index) { return block.slice(48 + 227 * index, 227); }

using Snapshots = support::LibraryTest;
using SnapshotsOfMixedBench = MixedBench;

TEST_F(Snapshots, WithoutHardwareOrArgumentsThereIsNothing) {
  load();
  EXPECT_EQ(classicBlock(qzGetDriverConfig), Bytes(14576).setU32(0, 0x1914000E));
  EXPECT_EQ(classicBlock(qzGetRemoteDriverConfig, 129), Bytes(14576));
  EXPECT_EQ(qzGetDriverConfig(nullptr), 101);
  EXPECT_EQ(qzGetRemoteDriverConfig(nullptr), 101);
  EXPECT_EQ(qzGetDriverConfig2(nullptr), 101);

  Extended empty(1, 1);
  EXPECT_EQ(empty.counts(), std::pair(0U, 0U));
  EXPECT_EQ(empty.channels, Bytes(208));

  empty.header.deviceCount = empty.header.channelCount = 1;
  void* room = empty.devices.data();
  EXPECT_EQ(qzGetDriverConfigEx(nullptr, room, 8, room, 8), 101);
  EXPECT_EQ(qzGetDriverConfigEx(&empty.header, nullptr, 8, room, 8), 101);
  EXPECT_EQ(qzGetDriverConfigEx(&empty.header, room, 8, nullptr, 8), 101);
  EXPECT_EQ(qzGetDriverConfigEx(&empty.header, room, 0, room, 8), 101);
  EXPECT_EQ(qzGetDriverConfigEx(&empty.header, room, 8, room, 0), 101);
  EXPECT_EQ(empty.counts(), std::pair(1U, 1U));
}

TEST_F(SnapshotsOfMixedBench, TheSizeQueryCountsAllAndEveryLinkLeadsToItsRecord) {
  const Extended query(0, 5);
  EXPECT_EQ(query.status, 135);
  Bytes header(64);
  header.setU64(0, 0x1914000E000C0A04).setU32(8, 7).setU32(12, 17).setU32(16, 216).setU32(20, 208);
  EXPECT_EQ(Bytes::of(query.header).setU32(24, 0), header);

  const Extended all(7, 17);
  EXPECT_EQ(all.counts(), std::pair(4U, 12U));
  EXPECT_EQ(columns(all.devices, 216, {56, 148, 152, 156, 160, 164}),
            (Rows{{1001, 1003, 1004, 1005, 501, 502, 503},
                  {0, 3, 6, 8, 12, 15, 16},
                  {2, 3, 2, 4, 3, 1, 1},
                  {-1, 4, 5, -1, -1, -1, -1},
                  {0, 1, 2, 0, 0, 0, 0},
                  {0, 0, 0, 0, 1, 1, 1}}));
  EXPECT_EQ(columns(all.channels, 208, {4, 8, 12}),
            (Rows{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 4, 5, -1, 6, 7},
                  {0, 0, -1, 1, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 6},
                  {-1, -1, 0, -1, 12, 13, 15, 16, -1, -1, -1, -1, -1, -1, -1, -1, -1}}));
  EXPECT_EQ(Bytes::of(all.channel(2)), Bytes(208).setU32(4, 2).setU32(8, ~0U));
  EXPECT_EQ(entryOf(classicBlock(qzGetDriverConfig), 2), Bytes(227).setU8(41, 2).setU64(42, 4));
}

TEST_F(SnapshotsOfMixedBench, TheFixedBlocksKeepNothingOfWhatTheyHeld) {
  const Bytes remote = classicBlock(qzGetRemoteDriverConfig);
  EXPECT_EQ(remote.slice(0, 48), Bytes(48).setU32(4, 5));
  EXPECT_EQ(entryOf(remote, 5), Bytes(227));

  const Extended all(7, 17);
  Bytes block = Bytes(115252).fill(0xEE);
  ASSERT_EQ(qzGetDriverConfig2(reinterpret_cast<s_qz_drv_config_block2*>(block.data())), 0);
  Bytes expected = Bytes(115252).setBytes(0, Bytes::of(all.header));
  for (size_t index = 0; index < 7; ++index)
    expected.setBytes(52 + 168 * index, all.devices.slice(216 * index, 168));
  for (size_t index = 0; index < 17; ++index)
    expected.setBytes(10804 + 204 * index, all.channels.slice(208 * index, 204));
  EXPECT_TRUE(block == expected);
}

TEST_F(SnapshotsOfMixedBench, TheWalkEndsAtTheFirstRecordThatDoesNotFit) {
  EXPECT_EQ(Extended(7, 4).counts(), std::pair(2U, 4U));
  EXPECT_EQ(Extended(2, 17).counts(), std::pair(2U, 6U));

  const Extended oneRemoteDevice(5, 17);
  EXPECT_EQ(oneRemoteDevice.channel(5).attachedChannel, 13U);
  EXPECT_EQ(oneRemoteDevice.channel(6).attachedChannel, ~0U);
  EXPECT_EQ(oneRemoteDevice.device(2).attachedDeviceCount, 0U);
  EXPECT_EQ(Bytes::of(oneRemoteDevice.channel(15)), Bytes(208));
}

TEST_F(SnapshotsOfMixedBench, RecordsAreCutOrPaddedAndHoldOnlyWholeLinks) {
  const Extended all(7, 17);
  for (const auto& [deviceSize, channelSize] :
       {std::pair(1U, 1U), {100, 12}, {158, 14}, {160, 15}, {163, 16}, {164, 101}, {300, 300}}) {
    SCOPED_TRACE(deviceSize);
    const Extended cut(7, 17, deviceSize, channelSize);
    for (size_t index = 0; index < 7; ++index) {
      Bytes expected = Bytes::of(all.device(index));
      if (deviceSize < 160) expected.setU32(156, ~0U);
      if (deviceSize < 164) expected.setU32(160, 0);
      EXPECT_EQ(cut.devices.slice(deviceSize * index, deviceSize), expected.resize(deviceSize));
    }
    for (size_t index = 0; index < 17; ++index) {
      Bytes expected = Bytes::of(all.channel(index));
      if (channelSize < 16 && index != 2) expected.setU32(12, ~0U);
      EXPECT_EQ(cut.channels.slice(channelSize * index, channelSize), expected.resize(channelSize));
    }
  }
}

TEST_F(Snapshots, AGapEndsADevicesRangeButNotTheDevice) {
  sim::Device& device = sim::addDevice({.channels = 3});
  sim::addCarrier(device.channel(2), sim::CarrierKind::direct).attach({.channels = 1});
  openDriver();
  device.channel(1).refuseOpens(sim::error::NOT_READY);

  EXPECT_EQ(Extended(0, 0).counts(), std::pair(2U, 4U));
  const Extended all(2, 4);
  EXPECT_EQ(columns(all.channels, 208, {8, 12}), (Rows{{0, -1, 0, 1}, {-1, 0, 3, -1}}));
  EXPECT_EQ(columns(all.devices, 216, {152, 156}), (Rows{{1, 1}, {-1, -1}}));
}

TEST_F(Snapshots, ARemoteDeviceWithoutACarrierCountsForTheLastDeviceThatHasOne) {
  for (int round = 0; round < 2; ++round) {
    sim::Carrier& carrier = sim::addCarrier(sim::addDevice().channel(0));
    carrier.attach({.hwType = 70, .channels = 1});
    carrier.attach({.hwType = 71, .channels = 1});
  }
  sim::addDevice();
  load();
  EXPECT_EQ(columns(Extended(7, 10).devices, 216, {156, 160}),
            (Rows{{3, 5, -1, -1, -1, -1, -1}, {2, 2, 0, 0, 0, 0, 0}}));
}

TEST_F(Snapshots, AChannelBeyondTheMasksNeverGetsTheMaskOfAnother) {
  sim::Device& device = sim::addDevice({.channels = 257});
  for (const size_t index : {63U, 64U, 254U, 256U})
    sim::addCarrier(device.channel(index), sim::CarrierKind::direct).attach({.channels = 1});
  load();

  const Bytes remote = classicBlock(qzGetRemoteDriverConfig);
  EXPECT_EQ(entryOf(remote, 0).slice(41, 9), Bytes(9).setU8(0, 63).setU64(1, 1ULL << 63));
  EXPECT_EQ(entryOf(remote, 1).slice(41, 9), Bytes(9).setU8(0, 64));
  EXPECT_EQ(entryOf(remote, 2).slice(41, 9), Bytes(9).setU8(0, 254));
  EXPECT_EQ(entryOf(remote, 3).slice(41, 9), Bytes(9).setU8(0, 0xFF));

  EXPECT_EQ(classicBlock(qzGetDriverConfig).u32(4), 64U);
  EXPECT_EQ(qzGetChannelMask(60, 0, 63), 1ULL << 63);
  EXPECT_EQ(qzGetChannelIndex(60, 0, 64), 64);
  EXPECT_EQ(qzGetChannelMask(60, 0, 64), 0U);
}

}  // namespace
