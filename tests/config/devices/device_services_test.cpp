/*
 * Tests calls that deal with a device as a whole or with the library's settings: descriptions,
 * disabling, debug flags, time sync, the real time clock and a logger's drive. The fixture adds
 * one device and then opens the driver, before the test body runs. A test shapes the simulated
 * side with registry values, refused opens, disks or failing requests, and compares the numeric
 * status, the outputs and the recorded requests.
 */
#include <array>

#include "sim/drivers/storage/disk.h"
#include "tests/support/fixture.h"

namespace {

using sim::Bytes;

class DeviceServices : public support::LibraryTest {
 protected:
  DeviceServices() { openDriver(); }

  uint32_t openPort() {
    uint32_t port = 0;
    uint64_t permission = 0;
    EXPECT_EQ(qzOpenPort(&port, "test", 0b11, &permission, 256, 3, 1), 0);
    return port;
  }

  // The drive, or else the status.
  static std::string mountPoint(uint32_t hwType = 60, uint32_t size = 4) {
    // Filled with ones, so that the zero checked below can only have come from the call.
    std::array<QZwchar, 4> text{1, 1, 1, 1};
    if (const QZstatus status = qzLogGetMountPoint(hwType, 0, text.data(), size))
      return std::to_string(status);
    EXPECT_EQ(text.back(), 0);
    return {text.begin(), text.end() - 1};
  }

  sim::Device& device = sim::addDevice();
};

TEST_F(DeviceServices, DescriptionsAreStoredCutAndDeleted) {
  const std::string key = sim::registry::libraryKey("description");
  const QZwchar text[] = {'B', 0xFC, 's'};
  // The value name holds type, index and channel in four decimal digits each: 123, 7 and 64 give
  // 0123 0007 0064.
  const struct {
    decltype(&qzGetHwChannelDescription) get;
    decltype(&qzSetHwChannelDescription) set;
    const char* valueName;
  } kinds[] = {{qzGetHwChannelDescription, qzSetHwChannelDescription, "hwChannel_012300070064"},
               {qzGetHwSegmentDescription, qzSetHwSegmentDescription, "hwSegment_012300070064"}};

  for (const auto& [get, set, valueName] : kinds) {
    ASSERT_EQ(set(123, 7, 64, text, 3), 0);
    EXPECT_EQ(sim::registry::value(key, valueName).value().data, Bytes::of(text));

    QZwchar read[3] = {};
    uint32_t length = 0;
    EXPECT_EQ(get(123, 7, 64, nullptr, &length), 135);
    // The call with a null buffer has stored the full length, 3; the decrement leaves room for 2,
    // so the next read is one character short.
    EXPECT_EQ(length--, 3U);
    EXPECT_EQ(get(123, 7, 64, read, &length), 135);
    EXPECT_EQ(Bytes::of(read), Bytes::of(text).setU16(4, 0));
    // The read that was cut has put the length back to 3, or this one would be refused as well.
    EXPECT_EQ(get(123, 7, 64, read, &length), 0);
    EXPECT_EQ(Bytes::of(read), Bytes::of(text));

    EXPECT_EQ(get(123, 7, 64, read, nullptr), 101);
    EXPECT_EQ(get(123, 7, 64, nullptr, &length), 101);
    EXPECT_EQ(get(124, 7, 64, read, &length), 101);
    EXPECT_EQ(set(123, 7, 65, text, 3), 101);
    EXPECT_EQ(set(123, 7, 64, text, 33), 101);
    EXPECT_EQ(set(123, 7, 64, nullptr, 3), 101);

    // Null text is refused with a length of 3 but deletes the description with a length of 0; a
    // read then gives 255 instead of 101.
    EXPECT_EQ(set(123, 7, 64, nullptr, 0), 0);
    EXPECT_EQ(get(123, 7, 64, read, &length), 255);
  }
}

TEST_F(DeviceServices, ADeviceIsDisabledAndEnabledByTypeAndIndex) {
  sim::Device& second = sim::addDevice();
  openDriver();
  EXPECT_EQ(qzEnableDevice(60, 1), 101);
  EXPECT_EQ(qzDisableDevice(60, 1), 0);
  EXPECT_TRUE(device.isPresent() && !second.isPresent());
  EXPECT_EQ(qzDisableDevice(60, 1), 101);
  EXPECT_EQ(qzEnableDevice(60, 1), 0);
  EXPECT_TRUE(second.isPresent());

  second.unplug();
  EXPECT_EQ(qzDisableDevice(60, 1), -2);
}

TEST_F(DeviceServices, DebugFlagsGoThroughTheFirstChannelThatOpens) {
  device.channel(0).refuseOpens(sim::error::NOT_READY);
  EXPECT_EQ(qzUpdateDebugFlags(60, 0, 0x1234), 0);
  EXPECT_EQ(sim::requests(device.channel(1), 0x80002544).at(0).in, Bytes(4).setU32(0, 0x1234));

  const std::string component(300, 'c');
  uint32_t level = 0;
  EXPECT_EQ(qzUpdateDebugFlagsEx(60, 0, component.c_str(), 7), 0);
  // Of the 300 characters 255 are sent, so byte 255 stays 0 and ends the text before the flags at
  // 256.
  EXPECT_EQ(sim::lastRequest(0x8000259C).in,
            Bytes(260).setText(0, component.substr(0, 255)).setU32(256, 7));
  EXPECT_EQ(qzReadDebugFlagsEx(60, 0, component.c_str(), &level), 0);
  EXPECT_EQ(level, 7U);

  EXPECT_EQ(qzUpdateDebugFlagsEx(60, 0, nullptr, 7), 101);
  EXPECT_EQ(qzReadDebugFlagsEx(60, 0, "usb", nullptr), 101);
  EXPECT_EQ(qzUpdateDebugFlags(60, 1, 0), 129);
  sim::when(0x800025A0).fail(sim::error::status(121));
  EXPECT_EQ(qzReadDebugFlagsEx(60, 0, "usb", &level), 121);
  // The level held 7 before; a failed read clears it.
  EXPECT_EQ(level, 0U);
  device.channel(1).refuseOpens(sim::error::NOT_READY);
  EXPECT_EQ(qzUpdateDebugFlags(60, 0, 0), 112);
}

TEST_F(DeviceServices, OpenPortsHearOfEachChangeOfTheApplicationsTimeSync) {
  const uint32_t port = openPort();
  // Mode 0 changes nothing and only reports the current mode, and the refused mode 3 reports it
  // too. Requests go out only when the mode changes: 2 sends a 1 to both channels of the port, 2
  // again sends nothing, and 1 sends a 0 to both.
  const struct {
    uint32_t mode;
    QZstatus status;
    uint32_t previous;
    std::vector<uint32_t> told;
  } steps[] = {{0, 0, 1, {}}, {2, 0, 1, {1, 1}}, {2, 0, 2, {}}, {3, 101, 2, {}}, {1, 0, 2, {0, 0}}};
  for (const auto& step : steps) {
    SCOPED_TRACE(&step - steps);
    sim::clearRecord();
    uint32_t previous = 0;
    EXPECT_EQ(qzSetApplicationTimeSync(step.mode, &previous), step.status);
    EXPECT_EQ(previous, step.previous);
    std::vector<uint32_t> told;
    for (const auto& request : sim::requests(0x8000246C)) told.push_back(request.in.u32(0));
    EXPECT_EQ(told, step.told);
  }
  qzClosePort(port);
}

TEST_F(DeviceServices, TheGlobalTimeSyncChangesOnlyAValueThatExists) {
  const auto stored = [] {
    return sim::registry::dword(sim::registry::libraryKey("Options"), "EnableTimeSync");
  };
  EXPECT_EQ(qzSetGlobalTimeSync(1, nullptr), 255);
  EXPECT_EQ(stored(), std::nullopt);

  sim::registry::setOption("EnableTimeSync", 5);
  using Step = std::tuple<uint32_t, QZstatus, uint32_t, uint32_t>;
  // The stored 5 counts as mode 1 and survives the query with mode 0; mode 2 then stores 0 and
  // mode 1 stores 1.
  for (const auto& [mode, status, before, after] :
       {Step{0, 0, 1, 5}, {2, 0, 1, 0}, {3, 101, 2, 0}, {1, 0, 2, 1}}) {
    uint32_t previous = 0;
    EXPECT_EQ(qzSetGlobalTimeSync(mode, &previous), status);
    EXPECT_EQ(previous, before);
    EXPECT_EQ(stored(), after);
  }
  sim::when(sim::code::REGISTRY).fail(sim::error::ACCESS_DENIED);
  EXPECT_EQ(qzSetGlobalTimeSync(2, nullptr), 255);
}

TEST_F(DeviceServices, TheRealTimeClockIsSetAndRead) {
  // The 0xEE lies outside the fields: it must not reach the request, and a successful read must
  // leave it alone, which the comparison of whole records below shows.
  const s_qz_rtc_time_date set{{2024, 2, 29, 23, 59, 58}, {0xEE}};
  const Bytes block = Bytes(152).setBytes(0, Bytes::of(set.fields));
  device.on(0x80002560, 152, 152);
  device.on(0x80002564, 152, 152, [&](sim::Request& request) { request.out.setBytes(0, block); });
  const uint32_t port = openPort();

  EXPECT_EQ(qzRtcSetTimeDate(port, 0b10, &set), 0);
  EXPECT_EQ(sim::requests(device.channel(1), 0x80002560).at(0).in, block);
  s_qz_rtc_time_date read{{1}, {0xEE}};
  EXPECT_EQ(qzRtcGetTimeDate(port, 0b01, &read), 0);
  EXPECT_EQ(sim::lastRequest().in, Bytes(152));

  EXPECT_EQ(qzRtcGetTimeDate(port + 1, 0b01, nullptr), 118);
  EXPECT_EQ(qzRtcGetTimeDate(port, 0b100, &read), 112);
  EXPECT_EQ(qzRtcGetTimeDate(port, 0b01, nullptr), 101);
  EXPECT_EQ(qzRtcSetTimeDate(port, 0b01, nullptr), 101);
  EXPECT_EQ(Bytes::of(read), Bytes::of(set));

  // Channel 0 still answers, but the failure of channel 1 decides the status and clears the whole
  // record, 0xEE included.
  sim::when(0x80002564).at(device.channel(1)).fail(sim::error::status(121));
  EXPECT_EQ(qzRtcGetTimeDate(port, 0b11, &read), 121);
  EXPECT_EQ(Bytes::of(read), Bytes(56));
  qzClosePort(port);
}

TEST_F(DeviceServices, TheMountPointIsTheDriveWhoseDiskHangsBelowTheDevicesParent) {
  EXPECT_EQ(mountPoint(60, 3), "101");
  EXPECT_EQ(qzLogGetMountPoint(60, 0, nullptr, 4), 101);
  EXPECT_EQ(mountPoint(61), "129");
  EXPECT_EQ(mountPoint(), "255");

  sim::Node& logger = sim::make<sim::Node>("USB\\LOGGER");
  device.parent = &logger;
  // None of these counts: C hangs below another node, D and E carry 1 and 4 where Z and G below
  // carry 3 and 2, and the drive letter entry of F does not say USBSTOR.
  sim::addDisk(sim::make<sim::Node>("USB\\STICK"), 2, 'C');
  sim::addDisk(logger, 1, 'D');
  sim::addDisk(logger, 4, 'E');
  sim::addDisk(logger, 2, 'F');
  sim::addMountedDevice("\\DosDevices\\F:", "a fixed disk");
  sim::addMountedDevice("\\??\\Volume{F}", "USBSTOR");
  EXPECT_EQ(mountPoint(), "255");
  sim::addDisk(logger, 3, 'Z');
  EXPECT_EQ(mountPoint(), "Z:\\");
  sim::addDisk(logger, 2, 'G');
  EXPECT_EQ(mountPoint(), "G:\\");
}

TEST_F(DeviceServices, TheWalkOverTheMountedDevicesSkipsALargeValueAndEndsOnAnError) {
  device.parent = &sim::make<sim::Node>("USB\\LOGGER");
  sim::addMountedDevice("\\DosDevices\\A:", std::string(1025, 'x'));
  sim::addMountedDevice("\\DosDevices\\B:", std::string(1024, 'x'));
  sim::addDisk(*device.parent, 2, 'E');
  EXPECT_EQ(mountPoint(), "E:\\");

  sim::clearRecord();
  // E is still there to be found, so 255 and the single call show that the walk stops at the
  // error.
  sim::failCalls("RegEnumValueW", sim::error::ACCESS_DENIED, 1);
  EXPECT_EQ(mountPoint(), "255");
  EXPECT_EQ(sim::callsOf("RegEnumValueW").size(), 1U);
}

}  // namespace
