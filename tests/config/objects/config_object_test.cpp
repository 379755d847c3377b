/*
 * Tests the configuration object through its exported calls: handles and arguments, the byte
 * layout of its records, the links between them and the effect of a time sync service. A test
 * builds an object from an empty library or from the mixed bench. Hardware changed before that
 * shapes the object; hardware changed afterwards must not show in it. The tests then follow lists
 * and pointers, which belong to the object, so it has to outlive what is read through them.
 */
#include <sstream>

#include "tests/config/mixed_bench.h"

namespace {

using sim::Bytes;

// The position of each link's target in its array; -1 for null.
template <typename Record>
ptrdiff_t indexIn(std::span<const Record> records, const Record* record) {
  return record != nullptr ? record - records.data() : -1;
}

// A record's bytes, with the pointers at these offsets cleared.
Bytes valuesOf(const auto& record, std::initializer_list<size_t> pointers) {
  Bytes bytes = Bytes::of(record);
  for (const size_t offset : pointers) bytes.setU64(offset, 0);
  return bytes;
}

using ConfigObjects = support::LibraryTest;
using ConfigObjectOnBench = MixedBench;

TEST_F(ConfigObjects, RefusesWrongArgumentsAndDeadHandles) {
  load();
  s_qz_drv_config_access access{};
  access.handle = 77;
  EXPECT_EQ(qzCreateDriverConfig(0x8002, &access), 117);
  EXPECT_EQ(access.handle, 77U);
  EXPECT_EQ(qzCreateDriverConfig(0x8002, nullptr), 101);

  // Stays alive while the other object is destroyed: the getters taken from the dead object must
  // refuse its handle and still serve this one.
  const ConfigObject survivor;
  ASSERT_EQ(qzCreateDriverConfig(0x8001, &access), 0);
  EXPECT_EQ(qzDestroyDriverConfig(access.handle), 0);
  EXPECT_EQ(qzDestroyDriverConfig(access.handle), 101);

  for (const QZdrvConfigGetter getter :
       {access.getDeviceConfig, access.getChannelConfig, access.getNetworkConfig,
        access.getSwitchConfig, access.getVirtualportConfig, access.getMeasurementpointConfig,
        access.getDllConfig}) {
    Bytes out = Bytes(16).fill(0xEE);
    EXPECT_EQ(getter(access.handle, out.data()), 101);
    EXPECT_EQ(getter(0, out.data()), 101);
    EXPECT_EQ(getter(survivor.access.handle, nullptr), 101);
    EXPECT_EQ(getter(survivor.access.handle, out.data()), 0);

    // The 0xEE shows how far a getter writes: 8 bytes for the library's version, 12 for a list,
    // where a bench without devices gives a null pointer and a count of 0.
    Bytes expected = Bytes(16).fill(0xEE);
    if (getter == access.getDllConfig) {
      expected.setU64(0, 0x1914000E000C0A04);
    } else {
      expected.setU64(0, 0).setU32(8, 0);
    }
    EXPECT_EQ(out, expected);
  }
}

TEST_F(ConfigObjectOnBench, LaysOutDevicesAndChannelsAndNeverChanges) {
  const ConfigObject object;
  // Unplugging comes after the object was built; a new object misses the device, while the old one
  // is still expected to show it below.
  local.unplug();
  EXPECT_EQ(ConfigObject().channels()[1].deviceIndex, 0xFFFFFFFF);

  const s_qz_device_drv_config_v1& device = object.devices()[0];
  EXPECT_STREQ(Bytes::of(device).get<const char*>(0), "Local Box");
  EXPECT_EQ(Bytes::of(device).get<const void*>(56), object.channels().data());
  // The pointers at 0 and 56 were checked above and are cleared. The fixture's card word
  // 0x00050607 appears rearranged in the low half at 24, as 0x00060705.
  EXPECT_EQ(valuesOf(device, {0, 56}), Bytes(72)
                                           .setU32(8, 60)
                                           .setU32(16, 1001)
                                           .setU32(20, 7100)
                                           .setU64(24, 0x0102000300060705)
                                           .setU32(32, 0x26)
                                           .setU32(64, 2));

  // Several of these values go back to the fixture's settings for this channel, such as 0x20001 at
  // 48, 250000 at 72, output mode 4 at 80 and 0x77 at 96.
  Bytes channel(128);
  channel.setU32(0, 1).setU32(4, 1).setU32(12, 3).setU32(16, 1).setU64(24, 0xC000000000413);
  channel.setU64(40, 1).setU64(48, 0x20001).setU64(56, 1).setU32(64, 2);
  channel.setU32(68, 1).setU32(72, 250000).setU8(80, 4).setU32(96, 0x77);
  channel.setU32(112, 1).setU32(116, 8);
  EXPECT_EQ(valuesOf(object.channels()[1], {104}), channel);
  // A channel of the unplugged device keeps its number, 2, and has no device index; the rest is
  // zero.
  EXPECT_EQ(Bytes::of(object.channels()[2]), Bytes(128).setU32(4, 2).setU32(8, 0xFFFFFFFF));
}

TEST_F(ConfigObjectOnBench, LinksLeadToTheRemoteRecordsThatTheCountsLeaveOut) {
  const ConfigObject object;
  ASSERT_EQ(object.devices().size(), 4U);
  ASSERT_EQ(object.channels().size(), 12U);
  const std::span devices(object.devices().data(), 7);
  const std::span channels(object.channels().data(), 17);

  // Serial number, remote flag, then the start and count of its channels and attached devices.
  using Row = std::array<int64_t, 6>;
  std::vector<Row> rows;
  for (const auto& device : devices) {
    rows.push_back({device.serialNumber, device.isRemote, indexIn(channels, device.channels),
                    device.channelCount, indexIn(devices, device.attachedDevices),
                    device.attachedDeviceCount});
  }
  // In the third row the second carrier starts at channel 6 with 2 channels, and at device 5 with
  // 2 attached ones, `twin` and `last`. -1 stands for a null link.
  EXPECT_EQ(rows, (std::vector<Row>{{1001, 0, 0, 2, -1, 0},
                                    {1003, 0, 3, 3, 4, 1},
                                    {1004, 0, 6, 2, 5, 2},
                                    {1005, 0, 8, 4, -1, 0},
                                    {501, 1, 12, 3, -1, 0},
                                    {502, 1, 15, 1, -1, 0},
                                    {503, 1, 16, 1, -1, 0}}));

  using Indexes = std::vector<int64_t>;
  Indexes attached;
  Indexes carriers;
  for (const auto& channel : channels) {
    attached.push_back(indexIn(channels, channel.attachedChannel));
    carriers.push_back(static_cast<int32_t>(channel.carrierIndex));
  }
  EXPECT_EQ(attached,
            (Indexes{-1, -1, -1, -1, 12, 13, 15, 16, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(carriers, (Indexes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 4, 5, -1, 6, 7}));
}

TEST_F(ConfigObjectOnBench, ARemoteDeviceWithoutACarrierIsAttachedToNothing) {
  // The first carrier has 3 channels, one taken by the link and two by `wide`, so none is left for
  // this device. Its record still goes in at 5, ahead of `twin`, which moves to 6.
  link.attach(farBox(64, 1, 504));
  const ConfigObject object;
  EXPECT_EQ(object.devices()[1].attachedDeviceCount, 1U);
  EXPECT_EQ(object.devices().data()[5].hwType, 64U);
  EXPECT_EQ(object.devices()[2].attachedDevices, object.devices().data() + 6);
}

TEST_F(ConfigObjectOnBench, NetworksLeadDownToTheChannelsOfTheirPorts) {
  // Hardware is changed before the object is built. The tree below therefore lacks PortA1, and the
  // renamed VirtualC2 gives Net2 its error text, though both ports called VirtualC1 stay listed.
  ethernet.segment(1).table.setU32(20792, 0xABCD).setBits(6952 + 36, 1);  // PortA1: not
                                                                          // connectable.
  ethernet.segment(0).table.setText(40 + 108, "VirtualC1");
  const ConfigObject object;
  const auto networks = object.list<s_qz_network_drv_config_v1>(object.access.getNetworkConfig);

  // Walks by offsets, as an application that was built long ago does.
  const auto listAt = [](const Bytes& owner, size_t offset, size_t recordSize) {
    std::vector<Bytes> records;
    const auto* first = owner.get<const uint8_t*>(offset);
    // A list is a pointer with its count 8 bytes further on; the pointer is null exactly when the
    // count is 0.
    EXPECT_EQ(first == nullptr, owner.u32(offset + 8) == 0);
    for (size_t i = 0; i < owner.u32(offset + 8); ++i)
      records.emplace_back(sim::ByteView(first + i * recordSize, recordSize));
    return records;
  };
  std::ostringstream tree;
  const auto print = [&](const Bytes& record) -> std::ostream& {
    return tree << '\n'
                << record.get<const char*>(0) << ' ' << record.u32(8) << ' ' << record.u32(12);
  };
  for (const auto& each : networks) {
    const Bytes network = Bytes::of(each);
    const auto* error = network.get<const char*>(16);
    print(network) << ' ' << network.u32(24) << ' ' << (error != nullptr ? error : "-");
    for (const Bytes& segment : listAt(network, 32, 64)) {
      print(segment) << " word " << segment.u32(24);
      EXPECT_EQ(segment.get<const void*>(16), &object.devices()[3]);
      for (const Bytes& port : listAt(segment, 32, 16)) print(port);
      for (const Bytes& port : listAt(segment, 48, 24))
        print(port) << " on " << port.get<const s_qz_channel_drv_config_v1*>(16)->carrierIndex;
    }
  }
  EXPECT_EQ(tree.str(), R"(
Net1 0 0 1 -
SwitchA 0 0 word 43981
VirtualA 0 0
PortA2 0 0 on 10
SwitchB 1 0 word 0
PortB1 0 1 on 11
Net2 2 0 1 Error: duplicate vp name: 'VirtualC1'
SwitchC 0 1 word 0
VirtualC1 1 0
VirtualC1 1 0
PortC1 1 0 on 8)");

  // The flat lists are the same arrays that the tree points into, starting with Net1's first
  // switch. There are 3 measurement points, not 4, because PortA1 is left out.
  const s_qz_switch_drv_config_v1& first = *networks[0].switches;
  const auto switches = object.list<s_qz_switch_drv_config_v1>(object.access.getSwitchConfig);
  const auto virtualPorts =
      object.list<s_qz_virtual_port_drv_config_v1>(object.access.getVirtualportConfig);
  const auto points =
      object.list<s_qz_measurement_point_drv_config_v1>(object.access.getMeasurementpointConfig);
  EXPECT_TRUE(switches.data() == &first && switches.size() == 3);
  EXPECT_TRUE(virtualPorts.data() == first.virtualPorts && virtualPorts.size() == 3);
  EXPECT_TRUE(points.data() == first.measurementPoints && points.size() == 3);
}

TEST_F(ConfigObjectOnBench, TheTimeSyncServiceIsALocalDeviceAndTellsWhichClocksCannotSynchronise) {
  sim::Device& service = sim::addDevice({.attachment = sim::Attachment::none,
                                         .model = "Clocks",
                                         .hwType = 110,
                                         .channels = 0,
                                         .serialNumber = 99});
  local.clockIdentity = Bytes(44).setU32(0, 1).setU32(4, 42);
  sim::DeviceObject& port = sim::addStatusPort(service);
  // The service reports the clock identity of `local`; channel 0 of that device then lacks bit 51
  // in its capabilities, while channel 3, on another device, has it.
  port.on(0x80002C2C, 36, 37668, [this](sim::Request& request) {
    request.out.setU32(0, 1).setBytes(36 + 16, local.clockIdentity);
  });

  const ConfigObject object;
  ASSERT_EQ(object.devices().size(), 5U);
  EXPECT_STREQ(object.devices()[4].name, "Clocks");
  EXPECT_EQ(valuesOf(object.devices()[4], {0}),
            Bytes(72).setU32(8, 110).setU32(16, 99).setU64(24, 0x0102000300000000));
  EXPECT_EQ(object.devices()[1].attachedDevices->serialNumber, 501U);
  // The service takes device index 4 and pushes the remote devices back by one, so `wide` is now
  // 5.
  EXPECT_EQ(object.channels()[4].attachedChannel->deviceIndex, 5U);
  EXPECT_EQ(object.channels()[0].capabilities >> 51, 0U);
  EXPECT_EQ(object.channels()[3].capabilities >> 51, 1U);

  // With this word set the service is no longer listed.
  service.card.setU32(68, 1);
  EXPECT_EQ(ConfigObject().devices().size(), 4U);
}

}  // namespace
