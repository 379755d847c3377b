#include "config/paths/path_resolver.h"
#include "config/paths/path_syntax.h"
#include "remote/remote_channel_list.h"
#include "tests/config/mixed_bench.h"

namespace {

TEST(ObjectPathText, IsNormalisedOrRefused) {
  const std::pair<const char*, const char*> cases[] = {
      {"/Device: X/HwIndex:1", " device:x hwindex:1"},
      {" \t// device:My  Box:2 \t/hwindex:0 ", " device:my__box:2 hwindex:0"},
      {"", ""},
      {"device:x", ""},
      {"/device :x", ""},
      {"/device2:x", ""},
      {"/device:x/", ""},
      {"/device:/hwindex:0", ""},
      {"/device:x/hwindex:-1", ""},
      {"/device:x\thwindex:0", ""},
      {"/device:b\xC3\xB6x", ""},
  };
  for (const auto& [path, normalized] : cases)
    EXPECT_EQ(normalizeObjectPath(path), normalized) << path;
}

TEST(ObjectPathText, ADeviceNameHasAtMost47Characters) {
  const auto namesSomething = [](const std::string& path) {
    return parseObjectPath(path).index() != 0;
  };
  const std::string longest = "/device:" + std::string(47, 'x');
  EXPECT_TRUE(namesSomething(longest + "/hwindex:0"));
  EXPECT_FALSE(namesSomething(longest + "x/hwindex:0"));
  EXPECT_FALSE(namesSomething(longest + "hwindex:0"));
  EXPECT_FALSE(namesSomething("/device:x/hwindex:0" + longest + "x/hwindex:0"));
  EXPECT_FALSE(namesSomething(longest + "x/article:1/serial:1"));
}

using ObjectPaths = MixedBench;

TEST_F(ObjectPaths, AreBuiltFromTheTypeNameOrElseTheCardName) {
  buildRemoteChannelList();
  EXPECT_EQ(buildChannelPath(remoteChannelList()[1], true),
            "/device:KQ061-Interface/hwindex:0/device:KQ062-Interface/hwindex:0/hwchannel:1");
  EXPECT_EQ(buildChannelPath(remoteChannelList()[2], true), "");

  s_canio_channel record = channelList()[1];
  record.hwType = 1;
  EXPECT_EQ(buildDevicePath(record, false), "/device:vAVEz/hwindex:0");
  record.hwType = 124;
  EXPECT_EQ(buildChannelPath(record, false), "/device:Local Box/hwindex:0/hwchannel:1");
}

TEST_F(ObjectPaths, TheDirectLookUpGivesTheCarrierOrFallsBackToTheFirstLevel) {
  buildRemoteChannelList();
  const std::string carrier = "/device:KQ061-Interface/hwindex:1";
  const auto find = [](const std::string& path) { return findChannelByDevicePath(path.c_str()); };

  EXPECT_EQ(find(carrier + "/device:KQ063-Interface/hwindex:0"), &channelList()[7]);
  EXPECT_EQ(find(carrier + "/device:KQ063-Interface/hwindex:9"), &channelList()[6]);
  EXPECT_EQ(find(carrier + "/hwchannel:1"), &channelList()[6]);
  EXPECT_EQ(find(carrier + "/device:KQ063-Interface"), nullptr);
  EXPECT_EQ(find("/device:local box/article:7100/serial:1001"), nullptr);
  EXPECT_EQ(findChannelByDevicePath(nullptr), nullptr);
}

}  // namespace
