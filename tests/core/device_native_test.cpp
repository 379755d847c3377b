// Opening channels and status ports, and what a record holds.
#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/discovery/status_ports.h"
#include "tests/support/fixture.h"

namespace {

using Devices = support::LibraryTest;

TEST_F(Devices, AnOpenTakesTheFirstFreeInstanceAndGivesUpAtTheLast) {
  sim::Channel& driver = sim::addDevice().channel(0);
  openDriver();
  s_canio_channel& record = channelList()[0];
  const auto opened = [&](ChannelAccess access) {
    const OpenChannel channel(record, access);
    return record.linkName.substr(12) + (!channel ? " " + std::to_string(channel.status())
                                         : record.initAccess ? " with init"
                                                             : "");
  };
  EXPECT_EQ(opened(ChannelAccess::init), ".init with init");
  EXPECT_EQ(opened(ChannelAccess::exclusive), ".exclusive with init");
  for (const char* instance : {"init", "exclusive", "2"}) driver.holdInstance(instance);
  EXPECT_EQ(opened(ChannelAccess::init), ".3");
  EXPECT_EQ(opened(ChannelAccess::exclusive), ".10001");
  driver.refuseOpens(sim::error::ACCESS_DENIED);
  EXPECT_EQ(opened(ChannelAccess::init), ".9999 112");
  EXPECT_EQ(opened(ChannelAccess::exclusive), ".19999 112");
}

TEST_F(Devices, AnOpenThroughTheInterfaceAsksForAccess) {
  sim::addDevice({.attachment = sim::Attachment::throughInterface});
  openDriver();
  s_canio_channel& record = channelList()[1];
  EXPECT_TRUE(OpenChannel(record, ChannelAccess::init) && record.initAccess);
  EXPECT_EQ(sim::lastRequest().in, sim::Bytes(60).setU32(0, 1).setU32(4, 4).setU32(8, 1));
  sim::when(0x80002150).rewrite([](sim::Request& request) { request.returned = 59; });
  EXPECT_EQ(OpenChannel(record).status(), 255);
}

TEST_F(Devices, ARecordHoldsWhatIsWorkedOutFromTheReplies) {
  sim::Device& device = sim::addDevice({.articleNumber = 7, .serialNumber = 8});
  device.card.setU32(72, 1)
      .setU32(76, 2)
      .setU32(80, 3)
      .setU32(320, 0x050004)
      .setU32(200, 0x06070008)
      .setU32(292, 0xFF0A0009);
  device.card.setU32(284, 0x0C0B00)
      .setU32(96, 1)
      .setU8(100, 2)
      .setU8(264, 3)
      .setU32(244, 500'000)
      .setU32(248, 600'000);
  device.channel(0).info.setU8(80, 2).setBits(140, 1 << 5).setU32(40, 1).setU32(108, 3'000'000);
  device.channel(0)
      .chipParams.setU32(0, 125'000)
      .setU32(4, 5)
      .setU32(8, 6)
      .setU32(12, 7)
      .setU32(16, 8);
  device.channel(1).info.setU8(80, 3).setU32(84, 11).setU32(152, 12).setU32(76, 0);
  openDriver();

  const s_canio_channel& old = channelList()[0];
  EXPECT_EQ(old.version0, 0x0102000300000405U);
  EXPECT_EQ(old.version1, 0x060700080000090AU);
  EXPECT_EQ(old.version4, 0x0B0C000000000000U);
  EXPECT_EQ(old.cardVersionWord, 0x01020300U);
  EXPECT_EQ(old.cardRates, 0x00050006U);
  EXPECT_EQ(old.rate, 333U);
  EXPECT_EQ(sim::Bytes::of(old.busParams),
            sim::Bytes(96).setU32(0, 1).setU32(4, 125'000).setU32(8, 0x08060507));
  EXPECT_EQ(sim::Bytes::of(old.clockId), sim::Bytes(44).setU32(0, 1).setU32(4, 7).setU32(8, 8));
  const sim::Bytes reported = sim::Bytes::of(channelList()[1].busParams);
  EXPECT_EQ(std::pair(reported.u32(0), reported.u32(32)), std::pair(11U, 12U));
  EXPECT_EQ(sim::Bytes::of(channelList()[1].clockId), sim::Bytes(44));
}

TEST_F(Devices, AStatusPortIsFoundByItsHardwareAndOpensAFreeInstance) {
  sim::addStatusPort(sim::addDevice({.hwType = 10}));
  sim::DeviceObject& wanted = sim::addStatusPort(sim::addDevice({.hwType = 20}));
  wanted.holdInstance("1");
  wanted.holdInstance("2");
  load();
  EXPECT_EQ(canio_find_status_port(20, 1), nullptr);

  const auto port = canio_find_status_port(20, 0);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(wanted.files().at(0)->instance(), "3");
  EXPECT_EQ(port->open(), 112);
  EXPECT_EQ(port->clone()->request(), 155);
}

}  // namespace
