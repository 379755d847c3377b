// The operations on Ethernet channels, as their driver sees them.
#include "tests/ethernet/networks/open_network.h"

namespace {

using networks::NO_HANDLE;
using sim::Bytes;

constexpr uint32_t BYPASS = 0xD0002018;

// Each test plugs in its devices before it opens the driver. The destructor closes the port that
// `port_` still holds, so a test may end with its port open.
class EthChannels : public support::LibraryTest {
 protected:
  ~EthChannels() override {
    if (port_ != NO_HANDLE) qzClosePort(port_);
  }

  // Channel numbers run on from one device to the next: the first device takes bits 0 to 3 of an
  // access mask and the second bits 4 to 7. Bit 5 is therefore channel 1 of the second device.
  static sim::Device& plugIn(uint32_t hwType = 60) {
    sim::Device& device = sim::addDevice({.hwType = hwType, .channels = 4, .busType = 0x1000});
    device.onOthers();
    return device;
  }

  QZstatus open(uint64_t mask, uint64_t initAccess) {
    openDriver();
    return qzOpenPort(&port_, "test", mask, &initAccess, 0, 4, QZ_BUS_ETHERNET);
  }

  // The one request since the last check. Its reply has the size of its block.
  static void expectSent(const sim::Channel& channel, uint32_t code, const Bytes& block) {
    const auto sent = sim::requests(code);
    // A failed ASSERT leaves this helper but not the test. The record is then not cleared, and the
    // next check counts the old requests too.
    ASSERT_EQ(sent.size(), 1U) << std::hex << code;
    EXPECT_EQ(sent[0].object, &channel);
    EXPECT_EQ(sent[0].in, block);
    EXPECT_EQ(sent[0].outSize, block.size());
    sim::clearRecord();
  }

  uint32_t port_ = NO_HANDLE;
};

TEST_F(EthChannels, APortOnlyOpensWhenItsEventsAreRestricted) {
  sim::Device& device = plugIn();
  // Only the first such request fails, and that is enough to fail the open. The second open has to
  // send it again.
  sim::when(0xD0002038).nth(1).fail(sim::error::BUSY);
  EXPECT_EQ(open(0b10, 0), 255);
  sim::clearRecord();
  EXPECT_EQ(open(0b10, 0), 0);
  expectSent(device.channel(1), 0xD0002038, Bytes(40).setU32(8, 3));
}

TEST_F(EthChannels, RequestsReachTheSelectedChannel) {
  const sim::Channel& channel = plugIn().channel(1);
  // Both channels are open, so a request that ignored the mask 0b10 and went to channel 0 would be
  // noticed.
  ASSERT_EQ(open(0b11, 0b11), 0);
  const Bytes userOnly = Bytes(8).setU32(0, 0xFFFE);

  EXPECT_EQ(qzEthRequestChannelStatus(port_, 0b10, 0xFFFE), 0);
  expectSent(channel, 0xD000200C, userOnly);
  EXPECT_EQ(qzEthStartAutoConfig(port_, 0b10, 0xFFFE), 0);
  expectSent(channel, 0xD0002044, userOnly);
  EXPECT_EQ(qzEthTwinkleStatusLed(port_, 0b10, 0xFFFE), 0);
  expectSent(channel, 0xD000201C, userOnly);
  EXPECT_EQ(qzEthTwinkleStatusLedEx(port_, 1), 0);
  expectSent(channel, 0xD000201C, Bytes(8));
  EXPECT_EQ(qzEthSetBypass(port_, 0b10, 7, 2), 0);
  expectSent(channel, BYPASS, Bytes(20).setU32(0, 7).setU32(8, 2));

  // 1600 is the longest frame accepted and fills the block exactly: 8 + 40 + 1600 = 1648. With 5,
  // the frame still holds counting bytes beyond its length, so the zeros expected there prove that
  // just 45 bytes are copied.
  for (const int length : {0, 5, 1600}) {
    const s_qz_eth_tx_frame frame = networks::frameOf(static_cast<uint16_t>(length));
    EXPECT_EQ(qzEthTransmit(port_, 0b10, 7, &frame), 0);
    expectSent(channel, 0xD0002010,
               Bytes(1648).setU32(0, 7).setBytes(8, {&frame, size_t{40} + frame.dataLength}));
  }
}

TEST_F(EthChannels, ABadFrameIsNotSent) {
  plugIn();
  ASSERT_EQ(open(0b01, 0), 0);
  s_qz_eth_tx_frame frame{};
  // The frame stays bad for three calls, which shows the order of the checks: the port handle
  // (118), then the channel (112), then the frame (101).
  frame.flags = 2;
  EXPECT_EQ(qzEthTransmit(port_ + 1, 0b01, 0, &frame), 118);
  EXPECT_EQ(qzEthTransmit(port_, 0b10, 0, &frame), 112);
  EXPECT_EQ(qzEthTransmit(port_, 0b01, 0, &frame), 101);
  frame.flags = 1;
  frame.dataLength = 1601;
  EXPECT_EQ(qzEthTransmit(port_, 0b01, 0, &frame), 101);
  EXPECT_EQ(qzEthTransmit(port_, 0b01, 0, nullptr), 101);
  EXPECT_TRUE(sim::requests(0xD0002010).empty());
}

TEST_F(EthChannels, OnlyPermittedConfigurationsAreWritten) {
  sim::Channel& channel = plugIn().channel(0);
  const s_qz_eth_config permitted{{9, 0, 0, 0, 3, 77, 1}};
  const Bytes block = Bytes(36).setU32(0, 7).setBytes(8, Bytes::of(permitted));
  channel.on(0xD0002008, 0, 36, [&](sim::Request& request) { request.out.setBytes(0, block); });
  ASSERT_EQ(open(0b11, 0b11), 0);

  // Each round raises one field of a fresh copy, such as field 4 from 3 to 4. Field 5 is left out,
  // so no rule is tested for it.
  for (const int field : {0, 1, 2, 3, 4, 6}) {
    s_qz_eth_config other = permitted;
    other.fields[field] += 1;
    EXPECT_EQ(qzEthSetConfig(port_, 1, 7, &other), 101) << field;
  }
  EXPECT_EQ(qzEthSetConfig(port_, 1, 7, &permitted), 0);
  // The record was not cleared after the loop, so a single request also proves that none of the
  // refused configurations reached the driver.
  expectSent(channel, 0xD0002004, block);

  s_qz_eth_config read{};
  EXPECT_EQ(qzEthGetConfig(port_, 0b11, 7, &read), 111);
  EXPECT_EQ(qzEthGetConfig(port_, 1, 7, nullptr), 101);
  EXPECT_EQ(qzEthGetConfig(port_, 1, 7, &read), 0);
  EXPECT_EQ(Bytes::of(read), Bytes::of(permitted));
}

TEST_F(EthChannels, APhyReadChangesTheValuesAlone) {
  sim::Channel& channel = plugIn().channel(0);
  channel.on(0xD0002094, 268, 268, [](sim::Request& request) { request.out.fill(0x22); });
  ASSERT_EQ(open(1, 1), 0);
  // The structure is 132 bytes of selection and 128 of values, 260 together. The block puts 8
  // bytes ahead of them, which makes 268.
  const Bytes selection = Bytes(132).fill(0x11);
  auto registers = Bytes(260).fill(0x11).get<s_qz_eth_phy_registers>();

  EXPECT_EQ(qzEthReadPhyRegister(port_, 1, &registers), 0);
  // The values go out as zeros although the caller's structure holds 0x11 there.
  expectSent(channel, 0xD0002094, Bytes(268).setBytes(8, selection));
  EXPECT_EQ(Bytes::of(registers), Bytes(260).fill(0x22).setBytes(0, selection));
  EXPECT_EQ(qzEthWritePhyRegister(port_, 1, &registers), 0);
  expectSent(channel, 0xD0002098, Bytes(268).setBytes(8, Bytes::of(registers)));

  sim::when(0xD0002094).fail(sim::error::BUSY);
  EXPECT_EQ(qzEthReadPhyRegister(port_, 1, &registers), 120);
  // A failed read leaves zeros in the values, not the 0x22 of the read before.
  EXPECT_EQ(Bytes::of(registers), Bytes(260).setBytes(0, selection));
}

TEST_F(EthChannels, AnOldDeviceIsBypassedInPairs) {
  sim::Device& old = plugIn(65);
  // The two card words differ by one, 0x0903FFFF and 0x09040000, and so mark the exact limit below
  // which channels are bypassed in pairs.
  old.card.setU32(200, 0x0903FFFF);
  sim::Device& recent = plugIn(65);
  recent.card.setU32(200, 0x09040000);
  // Channel 7 is opened without initial access, which is why the mask 0x80 is refused below.
  ASSERT_EQ(open(0xFF, 0x7F), 0);
  const auto block = [](uint32_t own, uint32_t partner) {
    return Bytes(20).setU32(0, 7).setU32(8, 1).setU32(12, own).setU32(16, partner);
  };

  // 0x26 has bits 1, 2 and 5. Channels 1 and 2 of the old device name each other as partners; bit
  // 5 is channel 1 of the recent device, which gets zeros. Bit 2 does not start another pair with
  // channel 3, hence three requests.
  EXPECT_EQ(qzEthSetBypass(port_, 0x26, 7, 1), 0);
  const auto sent = sim::requests(BYPASS);
  ASSERT_EQ(sent.size(), 3U);
  EXPECT_EQ(sim::requests(old.channel(1), BYPASS).at(0).in, block(1, 2));
  EXPECT_EQ(sim::requests(old.channel(2), BYPASS).at(0).in, block(2, 1));
  EXPECT_EQ(sim::requests(recent.channel(1), BYPASS).at(0).in, block(0, 0));

  EXPECT_EQ(qzEthSetBypass(port_, 0x08, 7, 1), 112);  // The next channel is another device's.
  EXPECT_EQ(qzEthSetBypass(port_, 0x80, 7, 1), 112);
  // 0x11 selects channel 0 of both devices. Channel 1 is still written as the partner after
  // channel 0 has failed, though its own bit is not set, and nothing is sent to the recent device
  // after that.
  sim::when(BYPASS).at(old.channel(0)).fail(sim::error::BUSY);
  EXPECT_EQ(qzEthSetBypass(port_, 0x11, 7, 1), 120);
  EXPECT_EQ(sim::lastRequest(BYPASS).object, &old.channel(1));
}

TEST_F(EthChannels, TheLedFlashesWithoutAPort) {
  sim::Device& gone = plugIn();
  sim::Device& device = plugIn();
  // The driver has to list both devices before one is unplugged. The device that is gone then
  // keeps its numbers, so the other one still starts at channel 4.
  openDriver();
  gone.unplug();
  openDriver();

  // 0x61 has bits 0, 5 and 6. Bit 0 belongs to the unplugged device and is passed over, and the
  // one request goes to bit 5. 0x101 finds nothing to flash, as there is no channel 8.
  EXPECT_EQ(qzEthTwinkleStatusLed(NO_HANDLE, 0x61, 7), 0);
  expectSent(device.channel(1), 0xD000201C, Bytes(8).setU32(0, 7));
  EXPECT_EQ(qzEthTwinkleStatusLed(NO_HANDLE, 0x101, 7), 129);
  EXPECT_EQ(qzEthTwinkleStatusLedEx(NO_HANDLE, 7), 0);
  expectSent(device.channel(3), 0xD000201C, Bytes(8));
  EXPECT_EQ(qzEthTwinkleStatusLedEx(NO_HANDLE, 8), 111);
}

TEST_F(EthChannels, AChannelsDefaultsAreCutToTheirBlock) {
  sim::Device& device = plugIn();
  device.on(0xD0002034, 164, 164, [](sim::Request& request) { request.out.fill(0x22); });
  ASSERT_EQ(open(1, 1), 0);
  Bytes buffer = Bytes(200).fill(0x11);

  // Of the 200 bytes, 156 fit into the block of 164 behind its first 8, which stay zero.
  EXPECT_EQ(qzEthCoreSetDefaultConfig(NO_HANDLE, 1, buffer.data(), 200), 0);
  expectSent(device.channel(1), 0xD0002030, Bytes(164).fill(0x11).setU64(0, 0));
  // The request itself succeeds, but the word at offset 4 of its reply carries an error, which the
  // caller sees as status 1.
  sim::when(0xD0002030).rewrite([](sim::Request& request) { request.out.setU32(4, 4357); });
  EXPECT_EQ(qzEthCoreSetDefaultConfig(port_, 0, buffer.data(), 4), 1);

  EXPECT_EQ(qzEthCoreGetDefaultConfig(port_, 0, buffer.data(), 1), 0);
  // One byte was asked for: 0x22 lands in the low byte, and the 0x11 after it is untouched.
  EXPECT_EQ(buffer.u16(0), 0x1122);
  EXPECT_EQ(qzEthCoreGetDefaultConfig(port_, 0, buffer.data(), 200), 0);
  // The 44 bytes beyond the 156 of the block are cleared and do not keep their 0x11.
  EXPECT_EQ(buffer, Bytes(156).fill(0x22).resize(200));

  EXPECT_EQ(qzEthCoreGetDefaultConfig(port_ + 1, 0, buffer.data(), 200), 118);
  EXPECT_EQ(qzEthCoreGetDefaultConfig(port_, 0, nullptr, 200), 101);
  EXPECT_EQ(qzEthCoreGetDefaultConfig(port_, 4, buffer.data(), 200), 111);
  EXPECT_EQ(qzEthCoreGetDefaultConfig(port_, 1, buffer.data(), 200), 111);
}

TEST_F(EthChannels, TheDefaultsOfAChannelThatDidNotOpenAreOutOfReach) {
  plugIn();
  sim::Device& gone = plugIn();
  openDriver();
  gone.unplug();
  uint32_t granted = 0;
  ASSERT_EQ(qzCreatePort(&port_, "test", 0, 4, QZ_BUS_ETHERNET), 0);
  ASSERT_EQ(qzAddChannelToPort(port_, 0, 0, &granted, QZ_BUS_ETHERNET), 0);
  // Channel 4 is the first of the unplugged device. Its refusal must not keep the port from being
  // finalized with channel 0.
  ASSERT_NE(qzAddChannelToPort(port_, 4, 0, &granted, QZ_BUS_ETHERNET), 0);
  ASSERT_EQ(qzFinalizePort(port_), 0);

  EXPECT_EQ(qzEthCoreSetDefaultConfig(port_, 4, Bytes(1).data(), 1), 112);
}

}  // namespace
