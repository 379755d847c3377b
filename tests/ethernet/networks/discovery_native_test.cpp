/*
 * Checks how the tables of simulated network devices become the map of networks, with their
 * segments, ports, clocks and name errors. A test first changes the raw tables or scripts the
 * driver's replies, then opens the driver and reads the result from networkMap(). The order
 * matters, because a table changed after the opening would not be in the result under test.
 * Segments are counted through all networks of a device, so segment(2) may belong to its second
 * network.
 */
#include "ethernet/networks/network_list.h"
#include "sim/drivers/ethernet/network_device.h"
#include "tests/support/fixture.h"

namespace {

using sim::Bytes;
using Names = std::vector<std::string>;

// Port entries are 108 bytes apart, so entry 1 starts at 6952 + 108 = 7060 and its word at 36 lies
// at 7096.
constexpr size_t portEntry(size_t index) { return 6952 + index * 108; }

class NetworkDiscovery : public support::LibraryTest {
 protected:
  // The result refers into the shared map, which a later opening changes. Call this again after a
  // device has gone, and don't use the older reference.
  const KNetwork& discover() {
    openDriver();
    return networkMap().at("Net1");
  }

  static Names namesOf(const auto& items) {
    Names names;
    for (const auto& item : items) names.push_back(item.name);
    return names;
  }
};

TEST_F(NetworkDiscovery, JoinsTheSegmentsOfAllDevicesAndForgetsThoseThatAreGone) {
  sim::addDevice();
  sim::NetworkDevice& first = sim::addNetworkDevice();
  // Instance 0 of the segment is taken, so the library has to move on to the path that ends in
  // ".1".
  first.segment(1).holdInstance("0");
  // X is segment 0 of this device, C is 1 and D is 2. C and D join the "Net1" of the first device,
  // behind its own segments.
  sim::NetworkDevice& second = sim::addNetworkDevice(
      {.networks = {{"Other", {{"X"}}}, {"Net1", {{"C"}, {"D"}}}}, .throughInterface = true});

  const KNetwork& network = discover();
  EXPECT_EQ(namesOf(network.segmentConfigs), (Names{"SwitchA", "SwitchB", "C", "D"}));
  EXPECT_EQ(network.configError, NetworkConfigError::none);
  EXPECT_EQ(sim::requests(first.segment(1)).back().path, R"(\\.\simnet0seg1.1)");
  EXPECT_EQ(sim::requests(second.segment(2), 0x80002150).back().in,
            Bytes(60).setU32(0, 2).setU32(4, 2).setU32(8, 0x10001).setU32(12, 1));

  second.device().unplug();
  EXPECT_EQ(namesOf(discover().segmentConfigs), (Names{"SwitchA", "SwitchB"}));
  // "Other" had its one segment on the unplugged device, so the whole network disappears.
  EXPECT_EQ(networkMap().size(), 1U);
}

TEST_F(NetworkDiscovery, DecodesTheTablesOfASegment) {
  sim::NetworkDevice& device = sim::addNetworkDevice(
      {.networks = {{"Net1", {{"S", {"V"}, {"P0", "P1", "P2", "P3"}, {7, 9}}}}}, .hwType = 65});
  device.device().clockIdentity = Bytes(44).setU32(0, 1).setU32(4, 77);
  sim::Segment& segment = device.segment(0);
  segment.table.setU32(20792, 0xABCD).setU32(40 + 36, 0x6);
  // These words decide the feature flags expected below: 0x40000000 gives 2 and the other three
  // give 5. The added 4 in the first one sets flagBit2 of P0.
  const uint32_t flags[] = {0x20000004, 0x40000000, 0x60000000, 0x80000000};
  for (size_t index = 0; index < 4; ++index) {
    segment.table.setU32(portEntry(index) + 36, flags[index]).setU32(portEntry(index) + 40, 1);
    segment.table.setU32(portEntry(index) + 44, 2).setU32(portEntry(index) + 48, 0);
  }
  segment.table.setU32(portEntry(1) + 52, 0xA);
  segment.portMap.setU16(8 + 12, 5).setU8(8 + 14, 6).setU32(8 + 16, 0x3);
  // Each byte holds its own offset, so a decoded value tells where it came from: 0x0504 is the
  // little-endian word at 4, and 19 is the single byte at 19.
  for (uint8_t offset = 0; offset < 64; ++offset) segment.portMap.setU8(392 + 64 + offset, offset);
  segment.switches[0].setU32(13124, 9).setU8(4352 + 34, 8);
  // The empty table now comes first and pushes the one that describes S to second place.
  segment.switches.insert(segment.switches.begin(), Bytes(13160));
  // Byte 11 of the first reply announces a further table. The library then asks again with 1 in
  // byte 10, and without that second request S would not be found.
  sim::when(0xD000211C).nth(1).rewrite([](sim::Request& request) { request.out.setU8(11, 1); });

  const KNetSegmentConfig& config = discover().segmentConfigs.at(0);

  EXPECT_EQ(config.segmentWord, 0xABCDU);
  EXPECT_EQ(config.clockIds, (std::vector<uint32_t>{7, 9}));
  const KNetVirtualPort& virtualPort = config.virtualPorts.at(0);
  EXPECT_TRUE(virtualPort.removable && virtualPort.flagBit2);
  EXPECT_EQ(virtualPort.clockId.id.device.articleNumber, 77U);

  using Port = std::tuple<uint32_t, uint32_t, uint64_t, size_t, bool>;
  std::vector<Port> ports;
  for (const KNetMeasurementPoint& port : config.measurementPoints)
    ports.emplace_back(port.hwChannel, port.portIndex, port.featureFlags, port.clockIds.size(),
                       port.flagBit2);
  EXPECT_EQ(
      ports,
      (std::vector<Port>{
          {1, 1, 5, 2, true}, {1, 0, 2, 1, false}, {2, 0, 5, 1, false}, {2, 1, 5, 1, false}}));
  EXPECT_EQ(sim::requests(0xD000211C).at(1).in, Bytes(56).setU16(8, 0x200).setU8(10, 1));
  // After the first four values, a record of twelve bytes repeats at 16, 28, 40 and 52. Each gives
  // four single bytes, the last two swapped, and then a word: 16, 17, 19, 18 and 0x1514.
  EXPECT_EQ(config.measurementPoints[0].portMapValues,
            (std::array<uint16_t, 24>{0x0504, 0x0706, 8,      0x0B0A, 16, 17,     19, 18,
                                      0x1514, 28,     29,     31,     30, 0x2120, 40, 41,
                                      43,     42,     0x2D2C, 52,     53, 55,     54, 0x3938}));

  ASSERT_EQ(config.portGroups.size(), 1U);
  EXPECT_EQ(config.portGroups[0].id, 5);
  EXPECT_EQ(config.portGroups[0].groupByte, 6);
  // The names follow the port index, not the table: P1 and P2 have index 0, P0 and P3 have index
  // 1.
  EXPECT_EQ(config.portGroups[0].portNames, (Names{"P1", "P2", "P0", "P3"}));
  ASSERT_EQ(namesOf(config.switches), Names{"S"});
  EXPECT_TRUE(config.switches[0].flag);
  EXPECT_EQ(namesOf(config.switches[0].virtualPorts), Names{"V"});
  EXPECT_EQ(config.switches[0].ports.at(0).value, 8);
}

TEST_F(NetworkDiscovery, LeavesOutSegmentsThatCannotBeUsed) {
  sim::registry::setOption("DebugFlags", 0x28);
  // The segments are numbered 0 to 6 in this order. AfterNameless has nothing wrong with it, but
  // it is lost because the empty name before it ends the list.
  sim::NetworkDevice& device = sim::addNetworkDevice({.networks = {{"Net1",
                                                                    {{"Shut"},
                                                                     {"Mute"},
                                                                     {"NoChannel", {}, {"P"}},
                                                                     {"Inner", {}, {"Q"}},
                                                                     {""},
                                                                     {"AfterNameless"}}},
                                                                   {"Foreign", {{"NoDevice"}}}}});
  device.segment(0).refuseOpens(sim::error::NOT_READY);
  sim::when(0xD00020D4).at(device.segment(1)).fail(sim::error::BUSY);
  device.segment(2).table.setU32(portEntry(0) + 40, 9);
  // Inner names the same unknown channel 9 as NoChannel, but the 1 at offset 36 makes its port not
  // connectable, and so the channel does not count against it.
  device.segment(3).table.setU32(portEntry(0) + 40, 9).setU32(portEntry(0) + 36, 1);
  device.segment(6).table.setU32(20780, 4);

  EXPECT_EQ(namesOf(discover().segmentConfigs), Names{"Inner"});
  EXPECT_FALSE(networkMap().contains("Foreign"));
  EXPECT_TRUE(sim::wasTraced("buildNetworkList: segment name invalid!\n"));
  EXPECT_TRUE(sim::wasTraced(
      "suppress segment Net1/NoChannel because validation against channel list failed\n"));
}

TEST_F(NetworkDiscovery, RecordsTheFirstNameThatIsUsedTwice) {
  sim::NetworkDevice& device =
      sim::addNetworkDevice({.networks = {{"1", {{"S"}, {"S"}}},
                                          {"2", {{"S", {"V"}}, {"T", {"V"}}}},
                                          {"3", {{"S", {"V"}, {"V"}}}},
                                          {"4", {{"S", {"V"}, {"V"}}}},
                                          {"5", {{"S", {}, {"P", "P"}}}}}});
  // Segment 5 is the one of network "4", as the networks before it have two, two and one. "4" is
  // laid out like "3", so the flag alone explains why its port name does not clash.
  device.segment(5).table.setU32(portEntry(0) + 36, 1);  // Not connectable.
  openDriver();

  using Error = std::pair<uint32_t, std::string>;
  std::vector<Error> errors;
  for (const auto& [name, network] : networkMap())
    errors.emplace_back(static_cast<uint32_t>(network.configError), network.errorText);
  EXPECT_EQ(errors, (std::vector<Error>{{1, "Error: duplicate segment name: 'S'"},
                                        {2, "Error: duplicate vp name: 'V'"},
                                        {2, "Error: duplicate port name: 'V'"},
                                        {0, ""},
                                        {3, "Error: duplicate mp name: 'P'"}}));
}

TEST_F(NetworkDiscovery, SurvivesADriverThatExceedsEveryLimit) {
  sim::NetworkDevice& device =
      sim::addNetworkDevice({.networks = {{"Net1", {{"S", {}, {"P"}, {1}}}}}});
  device.networkTable.setU32(8, UINT32_MAX).setU32(12 + 36, UINT32_MAX);
  Bytes& table = device.segment(0).table;
  // The name fills its 32 bytes without a terminator, so it has to be cut to 31 characters.
  table.setBytes(portEntry(0), Bytes(32).fill('p'));
  table.setU32(portEntry(0) + 36, 0x40000000).setU32(portEntry(0) + 48, 128);
  // The reply claims 53 clocks, one more than the 52 that are kept.
  sim::when(0xD00021B8).rewrite([](sim::Request& request) { request.out.setU32(8, 53); });
  // Every reply announces a further table, so discovery ends only if the library limits its own
  // requests.
  sim::when(0xD000211C).reply([](sim::Request& request) { request.out.setU8(11, 1); });
  sim::when(0xD0002130).reply([](sim::Request&) {});

  const KNetSegmentConfig& config = discover().segmentConfigs.at(0);
  EXPECT_EQ(config.clockIds.size(), 52U);
  EXPECT_EQ(config.measurementPoints.at(0).name, std::string(31, 'p'));
  EXPECT_EQ(config.measurementPoints[0].clockIds.size(), 256U);
}

}  // namespace
