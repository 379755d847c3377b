// Which channels are found, and which indexes they keep.
#include <memory>

#include "tests/support/fixture.h"

namespace {

using Discovery = support::LibraryTest;
using Strings = std::vector<std::string>;
using sim::Attachment;

// For each index, "<hwType>.<hwChannel> ", or "- " for a channel that is away.
std::string channels() {
  const auto config = std::make_unique<s_qz_classic_drv_config>();
  EXPECT_EQ(qzGetDriverConfig(config.get()), 0);
  std::string text;
  for (uint32_t index = 0; index < config->channelCount; ++index) {
    const auto& channel = config->channel[index];
    text += channel.hwType == 0
                ? "- "
                : std::to_string(channel.hwType) + '.' + std::to_string(channel.hwChannel) + ' ';
  }
  return text;
}

TEST_F(Discovery, AChannelOfAnyKindGetsItsIndexBack) {
  const std::vector devices = {
      &sim::addDevice({.attachment = Attachment::interfaceLinks, .hwType = 10}),
      &sim::addDevice({.attachment = Attachment::throughInterface, .hwType = 20}),
      &sim::addDevice({.attachment = Attachment::registry, .hwType = 30})};
  const Strings whileAway = {"- - 20.0 20.1 30.0 30.1 ", "10.0 10.1 - - 30.0 30.1 ",
                             "10.0 10.1 20.0 20.1 - - "};
  openDriver();
  for (size_t away = 0; away < devices.size(); ++away) {
    devices[away]->unplug();
    EXPECT_EQ(channels(), whileAway[away]);
    devices[away]->replug();
    EXPECT_EQ(channels(), "10.0 10.1 20.0 20.1 30.0 30.1 ");
  }
}

TEST_F(Discovery, ADeviceThatGrowsIntoItsNeighbourMovesToTheEnd) {
  sim::Device& device = sim::addDevice({.hwType = 10, .channels = 3});
  sim::addDevice({.hwType = 20, .channels = 1});
  device.card.setU32(68, 2);
  openDriver();
  device.card.setU32(68, 1);
  EXPECT_EQ(channels(), "10.0 - 20.0 ");
  device.card.setU32(68, 3);
  EXPECT_EQ(channels(), "- - 20.0 10.0 10.1 10.2 ");
}

TEST_F(Discovery, TheDriverKeysDecideWhichLinksAreTried) {
  const auto describe = [](const char* name, const char* value, uint32_t data) {
    const std::string key = sim::registry::libraryKey(std::string("Drivers\\") + name);
    sim::registry::setText(key, "DriverName", name);
    sim::registry::setDword(key, value, data);
  };
  describe("a", "MaxCards", 2);
  describe("b", "ignore", 1);
  describe("c", "UseDeviceInterface", 1);
  describe("d", "ChannelsPerCard", 0xFFFFFFFF);
  openDriver();

  Strings links;
  for (const sim::RecordedOpen& open : sim::opens()) {
    if (open.flagsAndAttributes == 0x1000) links.push_back(open.path);
  }
  EXPECT_EQ(links, (Strings{R"(\\.\a0a.2)", R"(\\.\a0b.2)", R"(\\.\a1a.2)", R"(\\.\a1b.2)"}));
}

TEST_F(Discovery, ALimitHidesChannelsAndAnUnreadableOneIsLeftOut) {
  sim::addDevice({.hwType = 10, .hwIndex = 4, .channels = 4});
  const sim::Device& second = sim::addDevice({.hwType = 20});
  sim::registry::setDword(sim::registry::libraryKey("Drivers\\simusb"), "ChannelLimit4", 2);
  sim::when(0x800020C0).at(second.channel(1)).fail(sim::error::BUSY);
  openDriver();
  EXPECT_EQ(channels(), "10.0 10.1 20.0 ");
}

TEST_F(Discovery, ADriverThatNeverSaysNoIsNotAskedForEver) {
  sim::addDevice({.channels = 1});
  sim::when(0x800020D0).reply([](sim::Request& request) { request.out.fill('x'); });
  sim::when(0x80002098).reply([](sim::Request& request) { request.out.fill('x'); });
  openDriver();
  EXPECT_EQ(channels(), "");

  s_canio_app_info* list = qzBuildAppInfoList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->name, std::string(64, 'x'));
  qzDeleteAppInfoList(list);
}

TEST_F(Discovery, ApplicationsAreListedOnceWithEachOfTheirChannels) {
  sim::Device& device = sim::addDevice();
  const auto entry = [](const char* name, uint32_t channel) {
    return sim::Bytes(92)
        .setText(4, name)
        .setU32(72, 1)
        .setU32(76, channel)
        .setU32(80, 3)
        .setU32(84, 4)
        .setU32(88, 5);
  };
  device.otherApplications = {entry("one", 7), entry("", 7), entry("two", 7), entry("one", 8),
                              entry("one", 7)};
  openDriver();

  s_canio_app_info* list = qzBuildAppInfoList();
  ASSERT_TRUE(list != nullptr && list->next != nullptr);
  EXPECT_STREQ(list->name, "one");
  EXPECT_STREQ(list->next->name, "two");
  EXPECT_EQ(list->next->next, nullptr);
  EXPECT_EQ(list->firstChannel->next, list->lastChannel);
  EXPECT_EQ(sim::Bytes::of(*list->lastChannel),
            sim::Bytes(32).setU32(0, 3).setU32(4, 1).setU32(8, 8).setU32(12, 4).setU32(16, 5));
  qzDeleteAppInfoList(list);
}

}  // namespace
