/*
 * Tests the scan, which asks the network drivers for their remote devices and keeps a list with a
 * lasting handle for each. Drivers come from the registry or from device interfaces; a driver is
 * first asked for its list and then for the details of the devices on it. The tests script
 * failures and delays into these requests and compare the handles in listed(), the raw requests
 * and the trace.
 */
#include <atomic>
#include <thread>

#include "sim/machine/adapters.h"
#include "tests/remote/remote_fixture.h"

namespace {

using sim::Bytes;
using sim::ipv4;
using Scan = RemoteTest;

TEST_F(Scan, TellsWhyItHasNothingToShow) {
  openDriver();
  EXPECT_EQ(scan(), 120);
  sim::NetworkDriver& driver = sim::addNetworkDriver();
  // Refused for its flags before a driver is asked. Below, a driver without devices gives 129, and
  // one that fails gives 120, as if there were none.
  EXPECT_EQ(scan(2), 101);
  EXPECT_TRUE(sim::requests(DEVICE_LIST).empty());
  EXPECT_EQ(scan(), 129);
  sim::when(DEVICE_LIST).at(driver).fail(sim::error::BUSY);
  EXPECT_EQ(scan(), 120);

  s_remote_device_entry* list = nullptr;
  uint32_t count = 0;
  EXPECT_EQ(qzGetRemoteDeviceInfo(nullptr, &count, 0), 101);
  EXPECT_EQ(qzGetRemoteDeviceInfo(&list, nullptr, 0), 101);
  EXPECT_EQ(qzReleaseRemoteDeviceInfo(nullptr), 101);
}

TEST_F(Scan, ADeviceKeepsItsHandleWhileItIsAway) {
  sim::RemoteDevice& wanderer = sim::addNetworkDriver(REGISTRY_DRIVER).addRemoteDevice(7);
  sim::NetworkDriver& second = sim::addNetworkDriver();
  second.addRemoteDevice(7).info.setText(0, "twin");
  openAndScan();
  EXPECT_EQ(listed(), "dev7=0 twin=1");

  // The driver's handle 7 occurs twice, so the library's handle also depends on the driver. While
  // dev7 is away its handle 0 is refused but not given to another: dev8 gets 2.
  wanderer.reachable = false;
  second.addRemoteDevice(8).info.setU64(1256, 88);
  EXPECT_EQ(scan(), 0);
  EXPECT_EQ(listed(), "twin=1 dev8=2");
  uint64_t capabilities = 0;
  EXPECT_EQ(qzGetRemoteDeviceCapabilities(0, &capabilities), 101);
  EXPECT_EQ(qzGetRemoteDeviceCapabilities(2, &capabilities), 0);
  EXPECT_EQ(capabilities, 88U);

  wanderer.reachable = true;
  EXPECT_EQ(scan(), 0);
  EXPECT_EQ(listed(), "dev7=0 twin=1 dev8=2");
}

TEST_F(Scan, WhatFailsIsLeftOutAndTheRestIsListed) {
  sim::NetworkDriver& closed = sim::addNetworkDriver(REGISTRY_DRIVER);
  closed.addRemoteDevice(1);
  closed.control().refuseOpens(sim::error::ACCESS_DENIED);
  sim::NetworkDriver& silent = sim::addNetworkDriver();
  silent.addRemoteDevice(2);
  sim::when(DEVICE_LIST).at(silent).fail(sim::error::BUSY);
  sim::NetworkDriver& sound = sim::addNetworkDriver();
  sound.addRemoteDevice(3);
  sound.addRemoteDevice(4);
  // Hits the first device asked, dev3. A device without details gets no handle, so dev4 starts at
  // 0.
  sim::when(0xB0003840).nth(1).fail(sim::error::NOT_READY);

  openAndScan();

  EXPECT_EQ(listed(), "dev4=0");
  for (const char* line : {"remoteIoUpdateDriverLocationAndDeviceInfo, invalid handle 5\n",
                           "remoteIoUpdateDriverLocationAndDeviceInfo failed: 0xc9\n",
                           "DriverLocationAndDeviceInfo, DeviceIoControl failed 170\n",
                           "remoteIoUpdateDriverLocationAndDeviceInfo failed: 0xff\n",
                           "getRemoteQueryDriverDeviceInfo, DeviceIoControl failed 21\n"})
    EXPECT_TRUE(sim::wasTraced(line)) << line;
}

TEST_F(Scan, EntriesHoldWhatBothProtocolsReportAndNothingElse) {
  // Fills every byte, so whatever the library does not clear shows up as 0x41. The count 20 at
  // offset 216 exceeds the 16 records of 48 bytes that fit from 220 to 988, and the texts run on
  // past their last byte.
  const Bytes noise = Bytes(988).fill(0x41).setU32(180, 4).setU32(204, 5).setU32(216, 20);
  sim::addNetworkDriver(REGISTRY_DRIVER).addRemoteDevice(5).info.setBytes(0, noise);
  sim::addNetworkDriver().addRemoteDevice(5).info.setBytes(0, noise).setU32(180, 6).setU32(152, 0);

  openAndScan();

  EXPECT_EQ(sim::lastRequest(0xB0003818).in, Bytes(996).setU32(204, 5));
  EXPECT_EQ(sim::lastRequest(0xB0003840).in, Bytes(208).setU32(204, 5));
  Bytes expected = noise;
  expected.setU8(63, 0).setU8(127, 0).setU32(144, 0).setBytes(164, Bytes(16)).setU64(184, 0);
  expected.setU32(204, 0).setU32(212, 0).setU32(216, 16);
  for (size_t offset = 220; offset < 988; offset += 48)
    expected.setU8(offset + 31, 0).setU32(offset + 44, 0);
  EXPECT_EQ(Bytes::of(entries.at(0)), expected);
  expected.setU32(152, 0).setBytes(160, Bytes(32)).setU32(204, 1);
  EXPECT_EQ(Bytes::of(entries.at(1)), expected);
}

TEST_F(Scan, TakesTenDriversAnd512DevicesOfEach) {
  sim::registry::setOption("DebugFlags", 0);
  sim::NetworkDriver& crowded = sim::addNetworkDriver();
  for (uint32_t handle = 0; handle < 513; ++handle) crowded.addRemoteDevice(handle);
  // These ten make eleven drivers with the crowded one. Ten are taken, so dev1010 is left out, as
  // is the 513th device, dev512.
  for (uint32_t handle = 1001; handle <= 1010; ++handle)
    sim::addNetworkDriver().addRemoteDevice(handle);

  openAndScan();

  ASSERT_EQ(entries.size(), 512U + 9);
  EXPECT_STREQ(entries[511].hostName, "dev511");
  EXPECT_STREQ(entries.back().hostName, "dev1009");
}

TEST_F(Scan, InterfaceDriversFollowTheDeviceTreeAndRegistryDriversStay) {
  sim::addNetworkDriver({sim::RemoteProtocol::first, 70, 3}).addRemoteDevice(1);
  sim::NetworkDriver& leaving = sim::addNetworkDriver();
  sim::addNetworkDriver().addRemoteDevice(2);
  openAndScan();
  const sim::RecordedRequest first = sim::lastRequest(0xB0003818);
  // Of cards 0 to 2 the last one takes the scan's requests.
  EXPECT_EQ(first.path, R"(\\.\simneta2NonPnP)");
  EXPECT_EQ(sim::opens().back().flagsAndAttributes, 0x1000U);

  // A failed listing is no proof that the drivers are gone, so the known ones stay.
  sim::failCalls("CM_Get_Device_Interface_ListW", 19);
  EXPECT_EQ(scan(), 0);
  EXPECT_EQ(listed(), "dev1=0 dev2=1");

  // A handle stands for a slot and a device, and the last driver moves up a slot.
  sim::clearScript();
  leaving.unplug();
  EXPECT_EQ(scan(), 0);
  EXPECT_EQ(listed(), "dev1=0 dev2=2");
}

TEST_F(Scan, SendsTheFirstTenNetworksOfTheAdaptersThatAreUp) {
  sim::addNetworkDriver();
  openDriver();
  scan();
  EXPECT_EQ(sim::lastRequest(DEVICE_LIST).in, Bytes(332));

  sim::addAdapter(0x7F000001, 8).type = 24;
  // So many that the first buffer is too small.
  for (int count = 0; count < 60; ++count) sim::addAdapter(0xAC100001, 16).operationalStatus = 2;
  sim::addAdapter(0x0B000000, 8);  // The address of the network itself.
  // The first address is not IPv4 and is passed over. Of the prefixes, those of 0 and 32 bits are
  // not used, 33 is impossible and 0xC0A80200 is another network; 0xC0A80100 with 24 bits fits and
  // wins over the 16 of the adapter itself.
  platform::NetworkAdapter& busy = sim::addAdapter(0xC0A80105, 16);
  busy.unicastAddresses.insert(busy.unicastAddresses.begin(), {.prefixLength = 64});
  busy.prefixes = {{.prefixLength = 8},  ipv4(0, 0),           ipv4(0xC0A80105, 32),
                   ipv4(0xC0A80104, 33), ipv4(0xC0A80200, 24), ipv4(0xC0A80100, 24),
                   ipv4(0xC0A80000, 16)};
  Bytes expected = Bytes(332).setU32(0, 10).setU32(4, 3);
  expected.setU32(8, 0xC0A80105).setU32(24, 24).setU32(28, 4);
  // Ten adapters are added but nine still fit: with the busy one that makes ten, and 8 + 10 * 32
  // bytes plus 4 are the 332 of the request.
  for (uint32_t number = 1; number <= 10; ++number) {
    sim::addAdapter(0x0A000000 + number, 8);
    const size_t offset = 8 + 32 * number;
    if (number < 10)
      expected.setU32(offset, 0x0A000000 + number).setU32(offset + 16, 8).setU32(offset + 20, 4);
  }

  scan(1);

  EXPECT_EQ(sim::lastRequest(DEVICE_LIST).in, expected);
  EXPECT_TRUE(sim::wasTraced("getRemoteDeviceInfo, 63: interface Ethernet 63\n"));
  EXPECT_TRUE(sim::wasTraced("0xc0a80100, length 24, mask 0xffffff00, net broadcast 0xc0a801ff"));
}

TEST_F(Scan, AsksAllDriversAtOnceAndLosesNoneThatDiscoveryEntersMeanwhile) {
  for (uint32_t handle = 1; handle <= 3; ++handle) sim::addNetworkDriver().addRemoteDevice(handle);
  sim::addNetworkDriver(REGISTRY_DRIVER).addRemoteDevice(4);
  std::atomic<int> searching = 0;
  std::atomic<bool> mayAnswer = false;
  sim::when(DEVICE_LIST).rewrite([&](sim::Request&) {
    const sim::Unlocked unlocked;
    ++searching;
    EXPECT_TRUE(support::eventually([&] { return mayAnswer.load(); }));
  });
  load();

  std::jthread scanner([&] { EXPECT_EQ(scan(), 0); });
  // All three wait at once, which could not happen if the drivers were asked one after another.
  // The registry driver is still unknown, since only load() has run; openDriver() enters it during
  // the scan.
  EXPECT_TRUE(support::eventually([&] { return searching == 3; }));
  openDriver();
  mayAnswer = true;
  scanner.join();

  EXPECT_EQ(scan(), 0);
  EXPECT_EQ(listed(), "dev1=0 dev2=1 dev3=2 dev4=3");
}

TEST_F(Scan, WithoutAThreadItWaitsForThoseItHasAndKeepsTheOldList) {
  sim::addNetworkDriver().addRemoteDevice(1);
  openAndScan();
  for (const uint32_t handle : {2U, 3U}) sim::addNetworkDriver().addRemoteDevice(handle);
  const size_t searchesBefore = sim::requests(DEVICE_LIST).size();
  sim::failCalls("CreateThread", 8, 1, 2);

  EXPECT_EQ(scan(), 138);

  // One driver was still searched, but an incomplete scan replaces nothing: handle 0 works and
  // handle 1 is unknown.
  EXPECT_EQ(sim::requests(DEVICE_LIST).size(), searchesBefore + 1);
  EXPECT_EQ(qzAddRemoteDevice(0, 0, 0), 0);
  EXPECT_EQ(qzAddRemoteDevice(1, 0, 0), 101);
}

TEST_F(Scan, RunsBesideOtherScansConnectsAndQueries) {
  sim::addNetworkDriver(REGISTRY_DRIVER).addRemoteDevice(1);
  sim::addNetworkDriver().addRemoteDevice(2).uplinks = {Bytes(432)};
  openAndScan();
  sim::setRecording(false);

  // Has a list of its own, since scan() would write `entries` from several threads; here just the
  // last task uses that.
  const auto scanAgain = [] {
    s_remote_device_entry* list = nullptr;
    uint32_t count = 0;
    return qzGetRemoteDeviceInfo(&list, &count, 0) == 0 && count == 2 &&
           list[1].remoteHandle == 1 && qzReleaseRemoteDeviceInfo(&list) == 0;
  };
  const std::function<bool()> tasks[] = {
      scanAgain, scanAgain,
      [] { return qzAddRemoteDevice(0, 0, 0) == 0 && qzRemoveRemoteDevice(1, 0, 0) == 0; },
      [&] {
        s_uplink_entry uplink;
        uint32_t count = 0;
        return qzOpenDriver() == 0 && qzUpdateRemoteDeviceInfo(entries.data(), 2) == 0 &&
               qzGetRemoteUplinkInfo(1, &uplink, 1, &count) == 0;
      }};
  // Declared last, so the threads are joined before the tasks that they refer to are destroyed.
  std::vector<std::jthread> threads;
  for (const auto& task : tasks) {
    threads.emplace_back([&task] {
      for (int round = 0; round < 100; ++round) ASSERT_TRUE(task());
    });
  }
}

}  // namespace
