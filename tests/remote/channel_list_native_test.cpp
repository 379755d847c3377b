#include "remote/remote_channel_list.h"
#include "sim/drivers/remote/carrier.h"
#include "tests/support/fixture.h"

namespace {

using sim::Bytes;
using Numbers = std::vector<uint32_t>;
using RemoteChannels = support::LibraryTest;

constexpr uint32_t NONE = 0xFFFFFFFF;

Numbers column(const KCanioChannelList& list, uint32_t s_canio_channel::*field) {
  Numbers numbers;
  for (const s_canio_channel& channel : list) numbers.push_back(channel.*field);
  return numbers;
}

TEST_F(RemoteChannels, LieOnTheLocalChannelsOfTheirCarriersDevice) {
  sim::addCarrier(sim::addDevice({.channels = 3}).channel(0)).attach({.hwType = 70, .channels = 3});
  sim::Device& twice = sim::addDevice({.channels = 2});
  sim::addCarrier(twice.channel(0), sim::CarrierKind::direct).attach({.hwType = 71, .channels = 1});
  sim::addCarrier(twice.channel(1), sim::CarrierKind::direct).attach({.hwType = 72});
  sim::Device& otherKind = sim::addDevice({.channels = 1});
  sim::addCarrier(otherKind.channel(0)).attach({});
  otherKind.channel(0).info.setBits(52, 1U << 21);
  load();

  buildRemoteChannelList();
  buildRemoteChannelList();

  EXPECT_EQ(column(remoteChannelList(), &s_canio_channel::parentChannelIndex),
            (Numbers{1, 2, NONE, 3, 4, NONE}));
  EXPECT_EQ(column(remoteChannelList(), &s_canio_channel::remoteDeviceOrdinal),
            (Numbers{1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(column(channelList(), &s_canio_channel::carriedHwType),
            (Numbers{0, 70, 70, 71, 72, 0}));
  EXPECT_EQ(sim::lastRequest(0xB0003804).in, Bytes(46344));
}

TEST_F(RemoteChannels, ASilentCarrierAddsNoneAndATalkativeOne64) {
  sim::Channel& silent = sim::addDevice().channel(0);
  sim::addCarrier(silent).attach({});
  sim::when(0xB0003804).at(silent).fail(sim::error::BUSY);
  sim::Device& talkative = sim::addDevice();
  sim::addCarrier(talkative.channel(0)).attach({.channels = 65});
  sim::when(0xB0003804).at(talkative).rewrite([&](sim::Request&) {
    talkative.channel(1).info.setText(0, "Told since");
  });
  load();

  buildRemoteChannelList();

  EXPECT_EQ(column(remoteChannelList(), &s_canio_channel::remoteDeviceOrdinal), Numbers(64, 2));
  EXPECT_EQ(channelList().at(3).channelName, "Told since");
}

TEST_F(RemoteChannels, LackWhatOnlyALocalDriverKnows) {
  sim::Device& remote = sim::addCarrier(sim::addDevice().channel(0)).attach({.channels = 1});
  remote.card.fill(1);
  remote.channel(0).info.fill(0xFF).setU32(60, 4711).setU8(80, 0).setU32(84, 2);
  remote.channel(0).outputMode = 2;
  load();

  buildRemoteChannelList();

  const s_canio_channel& record = remoteChannelList().at(0);
  Bytes card = Bytes(remote.card).setBytes(32, Bytes(32)).setBytes(120, Bytes(36));
  card.setU32(68, 0).setU64(104, 0).setBytes(204, Bytes(40)).setU32(252, 0).setU32(340, 0);
  EXPECT_EQ(Bytes::of(record.card), card.setU32(284, 1));
  Bytes info = remote.channel(0).info;
  info.setU32(44, 0).clearBits(52, 0x40000300).clearBits(56, 0xC).clearBits(140, 0x20);
  EXPECT_EQ(Bytes::of(record.info), info);
  EXPECT_EQ((Numbers{record.serialNumber, record.outputMode, record.busParams.busType, record.rate,
                     record.maxInterfaceVersion}),
            (Numbers{4711, 2, 2, 0, 0}));
}

TEST_F(RemoteChannels, LookUpsAnswerTheLocalChannelThatCarriesThem) {
  sim::addCarrier(sim::addDevice({.channels = 3}).channel(0))
      .attach({.hwType = 70, .channels = 3, .serialNumber = 42});
  load();
  buildRemoteChannelList();
  const auto found = [](const ObjCoreResultPtr& result) {
    const auto* channel = dynamic_cast<KObjCoreCanioResult*>(result.get());
    return channel != nullptr ? &channel->channel() : nullptr;
  };
  const auto byPath = [&](std::vector<DevicePathLevel> levels, uint32_t hwChannel) {
    return found(remoteChannelList().findByDevicePath(levels, hwChannel));
  };

  EXPECT_EQ(byPath({{60, "", 0}, {70, "", 0}}, NONE), &channelList()[1]);
  EXPECT_EQ(byPath({{60, "", 0}, {70, "", 0}}, 1), &channelList()[2]);
  EXPECT_EQ(byPath({{60, "", 0}, {70, "", 0}}, 2), nullptr);  // It has no local channel.
  EXPECT_EQ(byPath({{60, "", 1}, {70, "", 0}}, NONE), nullptr);
  EXPECT_EQ(byPath({{70, "", 0}}, NONE), nullptr);
  EXPECT_EQ(found(remoteChannelList().findByArticleSerial(70, "", 7100, 42)), &channelList()[1]);
  EXPECT_EQ(found(remoteChannelList().findByArticleSerial(71, "", 7100, 42)), nullptr);
}

TEST_F(RemoteChannels, AnAssignmentGoesToTheCarrierCutToItsField) {
  sim::Device& device = sim::addDevice();
  sim::addCarrier(device.channel(0));
  openDriver();

  EXPECT_EQ(remoteSetApplConfig(channelList()[0], std::string(300, 'k'), 70, 1, 2), 0);
  Bytes expected = Bytes(268).setText(0, "Software\\" + std::string(246, 'k'));
  EXPECT_EQ(sim::lastRequest(0xB0003808).in,
            expected.setU32(256, 1).setU32(260, 2).setU32(264, 70));

  sim::when(0xB0003808).fail(sim::error::BUSY);
  EXPECT_EQ(remoteSetApplConfig(channelList()[0], "app", 70, 1, 2), 117);
  device.unplug();
  EXPECT_EQ(remoteSetApplConfig(channelList()[0], "app", 70, 1, 2), 155);
}

}  // namespace
