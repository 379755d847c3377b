#include <array>

#include "sim/drivers/remote/carrier.h"
#include "tests/support/fixture.h"

namespace {

using sim::Bytes;
using Hardware = std::array<uint32_t, 3>;
using Names = std::vector<std::string>;

constexpr uint32_t ETHERNET = 0x1000;
constexpr uint32_t REGISTRY_REQUEST = sim::code::REGISTRY;

std::string keyPath(const std::string& key) {
  return sim::registry::libraryKey("Software\\" + key);
}
Names keys() { return sim::registry::subKeys(keyPath("")); }

void store(const std::string& key, const Hardware& hardware) {
  sim::registry::setDword(keyPath(key), "hwType", hardware[0]);
  sim::registry::setDword(keyPath(key), "hwIndex", hardware[1]);
  sim::registry::setDword(keyPath(key), "hwChannel", hardware[2]);
}

Hardware assignment(const char* name, uint32_t channel, uint32_t busType, QZstatus expected = 0) {
  Hardware hardware{9, 9, 9};
  EXPECT_EQ(qzGetApplConfig(name, channel, &hardware[0], &hardware[1], &hardware[2], busType),
            expected)
      << name << channel;
  return hardware;
}

class Assignments : public support::LibraryTest {
 protected:
  Assignments() { load(); }
};

TEST_F(Assignments, EachIsStoredUnderItsKeyAndReadBack) {
  const struct {
    const char* name;
    uint32_t channel, busType;
    const char* key;
  } cases[] = {{"App", 3, 1, "App3"},
               {"App", 64, 0, "App64"},
               {"App", 65, 1, "App.CAN65"},
               {"App2", 3, 1, "App203"},
               {"App2", 12, 1, "App212"},
               {"App", 3, 2, "App.LIN3"},
               {"App", 0, 4, "App.FlexRay0"},
               {"App", 0, 8, "App.AFDX0"},
               {"App", 0, 0x10, "App.MOST0"},
               {"App", 0, 0x40, "App.DAIO0"},
               {"App", 0, 0x100, "App.J17080"},
               {"App", 255, 0x800, "App.K-Line255"},
               {"App", 0, 0x1000, "App.Ethernet0"},
               {"App", 1, 0x2000, "App.ARINC4291"},
               {"App", 0, 0x4000, "App.GNSS0"},
               {"App", 0, 0x8000, "App.W11P0"},
               {"App", 0, 0x10000, "App.SENT0"}};
  uint32_t hwType = 50;
  for (const auto& [name, channel, busType, key] : cases) {
    ASSERT_EQ(qzSetApplConfig(name, channel, ++hwType, 63, 255, busType), 0) << key;
    EXPECT_EQ(sim::registry::dword(keyPath(key), "hwType"), hwType) << key;
    EXPECT_EQ(assignment(name, channel, busType), (Hardware{hwType, 63, 255}));
  }
  EXPECT_EQ(assignment("App", 3, 0x80000000)[0], 51U);
}

TEST_F(Assignments, WhatCannotBeReadOrWrittenIsAnError) {
  store("App0", {60, 0, 256});
  store("App1", {60, 64, 0});
  for (const uint32_t channel : {0U, 1U, 2U}) assignment("App", channel, 1, 255);
  assignment("App", 256, 1, 101);
  assignment("App", 0, 0x20000, 117);
  assignment("App", 0, 3, 117);
  uint32_t word = 0;
  EXPECT_EQ(qzGetApplConfig("App", 0, &word, nullptr, &word, 1), 101);
  EXPECT_EQ(qzSetApplConfig(nullptr, 0, 60, 0, 0, 1), 101);
  EXPECT_EQ(qzSetApplConfig("App", 0, 60, 0, 0, 0x200), 117);
  EXPECT_EQ(qzSetApplConfigCount("App", 257, 1), 101);
  EXPECT_EQ(qzSetApplConfigCount("App", 1, 0), 117);
  EXPECT_EQ(qzSetApplConfigCount("App", 1, 0x200), 117);

  sim::informationDevice().node().unplug();
  EXPECT_EQ(qzSetApplConfig("App", 0, 60, 0, 0, 1), 255);
  EXPECT_EQ(qzSetApplConfigCount("App", 0, 1), 255);
  EXPECT_EQ(qzSetApplConfigCount("New", 1, 1), 255);
  EXPECT_EQ(qzSetToolAccessApplConfig("App", 0, "", "", ETHERNET), 255);
  EXPECT_EQ(qzSetToolAccessApplConfigCount("App", 1, ETHERNET), 255);
}

TEST_F(Assignments, ANameThatCouldReachAnotherKeyIsRefusedBeforeAnythingIsTouched) {
  for (const std::string& name : Names{"Other\\App", "App\\", "a.b", std::string(300, 'n')}) {
    SCOPED_TRACE(name);
    assignment(name.c_str(), 0, 1, 101);
    EXPECT_EQ(qzSetApplConfig(name.c_str(), 0, 60, 0, 0, 1), 101);
    EXPECT_EQ(qzSetApplConfigCount(name.c_str(), 0, 1), 101);
    char text[32];
    EXPECT_EQ(qzGetToolAccessApplConfig(name.c_str(), 0, text, text, ETHERNET), 101);
    EXPECT_EQ(qzSetToolAccessApplConfig(name.c_str(), 0, "", "", ETHERNET), 101);
    EXPECT_EQ(qzSetToolAccessApplConfigCount(name.c_str(), 0, ETHERNET), 101);
  }
  // These fit the keys of the first channels, but not those of the last.
  EXPECT_EQ(qzSetApplConfigCount(std::string(238, 'n').c_str(), 0, 1), 101);
  EXPECT_EQ(qzSetToolAccessApplConfigCount(std::string(78, 'n').c_str(), 0, ETHERNET), 101);
  EXPECT_EQ(qzSetToolAccessApplConfigCount("", 0, ETHERNET), 101);
  EXPECT_EQ(sim::requests(REGISTRY_REQUEST).size(), 0U);

  sim::when(REGISTRY_REQUEST).reply([](sim::Request&) {});  // Wine has no keys of that length.
  EXPECT_EQ(qzSetApplConfig(std::string(237, 'n').c_str(), 255, 60, 0, 0, 1), 0);
  EXPECT_EQ(qzSetToolAccessApplConfig(std::string(77, 'n').c_str(), 255, "", "", ETHERNET), 0);
}

TEST_F(Assignments, TheCountDeletesTheRestAndFillsTheGaps) {
  for (const char* key : {"App.LIN1", "App.LIN3", "App.LIN255\\sub", "App3", "Other.LIN3"})
    store(key, {60, 1, 2});
  EXPECT_EQ(qzSetApplConfigCount("App", 3, 2), 0);
  EXPECT_EQ(keys(), (Names{"App.LIN0", "App.LIN1", "App.LIN2", "App3", "Other.LIN3"}));
  EXPECT_EQ(assignment("App", 0, 2), (Hardware{0, 0, 0}));
  EXPECT_EQ(assignment("App", 1, 2), (Hardware{60, 1, 2}));
}

TEST_F(Assignments, TheListHoldsWhatCanBeReadAndReservesRoomForTheRest) {
  store("7", {50, 0, 0});
  store("alpha.lin3", {51, 1, 2});
  store("alpha.LIN99999999999", {52, 0, 0});
  store("alpha.XYZ1", {53, 0, 0});
  store("alpha5", {54, 0, 0});
  store("Zeta212", {55, 0, 0});
  store("Zeta3", {56, 99, 0});

  uint32_t size = 1000;
  EXPECT_EQ(qzGetApplConfigList(nullptr, nullptr), 101);
  EXPECT_EQ(qzGetApplConfigList(&size, nullptr), 135);
  ASSERT_EQ(size, 28U * 8 + 13 + 1);
  Bytes buffer = Bytes(size--).fill(0xEE);
  auto* list = reinterpret_cast<s_qz_appl_config_list*>(buffer.data());
  EXPECT_EQ(qzGetApplConfigList(&size, list), 135);
  ASSERT_EQ(qzGetApplConfigList(&size, list), 0);

  const auto base = reinterpret_cast<uint64_t>(list);
  Bytes expected(size);
  expected.setU32(0, 28).setU32(4, 4).setU32(8, 28).setU64(12, base + 140).setU64(20, base + 28);
  expected.setText(141, "Zeta2").setText(147, "alpha");
  const auto setEntry = [&](size_t at, size_t nameAt, std::array<uint32_t, 5> words) {
    expected.setU64(at, base + nameAt).setBytes(at + 8, Bytes::of(words));
  };
  setEntry(28, 140, {7, 50, 0, 0, 1});
  setEntry(56, 147, {3, 51, 1, 2, 2});
  setEntry(84, 147, {5, 54, 0, 0, 1});
  setEntry(112, 141, {12, 55, 0, 0, 1});
  EXPECT_EQ(buffer, expected);
}

TEST_F(Assignments, AChannelThatIsUsedThroughANetworkCannotBeAssigned) {
  sim::Device& device = sim::addDevice({.channels = 3});
  device.channel(0).info.setBits(140, 1 << 6);
  sim::Device& remote = sim::addCarrier(device.channel(1), sim::CarrierKind::direct).attach({});
  remote.channel(0).info.setBits(140, 1 << 6);
  s_qz_ex_drv_config_header header{};
  qzGetDriverConfigEx(&header, nullptr, 0, nullptr, 0);

  for (const uint32_t hwChannel : {0U, 1U}) {
    EXPECT_EQ(qzSetApplConfig("App", 0, 60, 0, hwChannel, ETHERNET), 205);
    EXPECT_EQ(qzSetApplConfig("App", 0, 60, 0, hwChannel, 8), 205);
    EXPECT_EQ(qzSetApplConfig("App", 0, 60, 0, hwChannel, 1), 0);
    store("App.Ethernet0", {60, 0, hwChannel});
    EXPECT_EQ(assignment("App", 0, ETHERNET), (Hardware{0, 0, 0}));
  }
  EXPECT_EQ(qzSetApplConfig("App", 0, 60, 0, 2, ETHERNET), 0);
}

TEST_F(Assignments, CarriersOfTheTypeHearOfAnAssignmentAndOfItsEnd) {
  constexpr uint32_t SET_APPL_CONFIG = 0xB0003808;
  sim::Channel& carrier = sim::addDevice().channel(0);
  sim::addCarrier(carrier);
  sim::addCarrier(sim::addDevice({.hwType = 61}).channel(0));
  openDriver();

  EXPECT_EQ(qzSetApplConfig("App", 1, 0, 0, 0, 2), 0);
  EXPECT_EQ(qzSetApplConfig("App", 1, 60, 2, 3, 2), 0);
  sim::when(SET_APPL_CONFIG).fail(sim::error::BUSY);
  EXPECT_EQ(qzSetApplConfig("App", 1, 0, 0, 0, 2), 0);

  ASSERT_EQ(sim::requests(SET_APPL_CONFIG).size(), 2U);
  Bytes block = Bytes(268).setText(0, "Software\\App.LIN1");
  EXPECT_EQ(sim::requests(carrier, SET_APPL_CONFIG).at(1).in, block);
  EXPECT_EQ(sim::requests(carrier, SET_APPL_CONFIG).at(0).in,
            block.setU32(256, 2).setU32(260, 3).setU32(264, 60));
}

TEST_F(Assignments, ToolsStoreANetworkAndASegment) {
  const std::string longest(31, 'n');
  const std::string tooLong(32, 'n');
  char network[32];
  char segment[32];
  EXPECT_EQ(qzSetToolAccessApplConfig("App", 1, longest.c_str(), "Switch", ETHERNET), 0);
  EXPECT_EQ(qzSetToolAccessApplConfig("App", 255, "Net", "", ETHERNET), 0);
  EXPECT_EQ(sim::registry::text(keyPath("App.ToolAccessEthernet1"), "SegmentName"), "Switch");
  EXPECT_EQ(qzSetToolAccessApplConfig("App", 1, tooLong.c_str(), "", ETHERNET), 101);
  EXPECT_EQ(qzSetToolAccessApplConfig("App", 1, "", nullptr, ETHERNET), 101);
  EXPECT_EQ(qzGetToolAccessApplConfig("App", 1, nullptr, segment, ETHERNET), 101);
  EXPECT_EQ(qzGetToolAccessApplConfig("App", 1, network, segment, 1), 117);
  EXPECT_EQ(qzSetToolAccessApplConfigCount("App", 256, ETHERNET), 101);

  sim::registry::setText(keyPath("App.ToolAccessEthernet0"), "NetworkName", tooLong);
  sim::registry::setText(keyPath("App.ToolAccessEthernet0"), "SegmentName", "Switch");
  EXPECT_EQ(qzGetToolAccessApplConfig("App", 0, network, segment, ETHERNET), 255);

  EXPECT_EQ(qzSetToolAccessApplConfigCount("App", 2, ETHERNET), 0);
  EXPECT_EQ(keys(), (Names{"App.ToolAccessEthernet0", "App.ToolAccessEthernet1"}));
  ASSERT_EQ(qzGetToolAccessApplConfig("App", 0, network, segment, ETHERNET), 0);
  EXPECT_EQ((Names{network, segment}), (Names{"", ""}));
  ASSERT_EQ(qzGetToolAccessApplConfig("App", 1, network, segment, ETHERNET), 0);
  EXPECT_EQ((Names{network, segment}), (Names{longest, "Switch"}));
}

TEST_F(Assignments, TheLookUpsFindTheFirstPresentChannelThatMatches) {
  EXPECT_EQ(qzGetChannelIndex(-1, -1, -1), -1);
  EXPECT_EQ(qzGetChannelMask(-1, -1, -1), 0U);

  sim::addDevice({.hwType = 1});
  sim::Device& first = sim::addDevice();
  sim::addDevice();
  EXPECT_EQ(qzGetChannelIndex(-1, -1, -1), 2);
  EXPECT_EQ(qzGetChannelIndex(1, 0, 1), 1);
  EXPECT_EQ(qzGetChannelIndex(-1, 1, -1), 4);
  EXPECT_EQ(qzGetChannelIndex(60, 0, 2), -1);
  first.unplug();
  EXPECT_EQ(qzGetChannelMask(60, -1, 1), 0x20U);
}

}  // namespace
