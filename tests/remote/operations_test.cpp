/*
 * Tests what can be done with remote devices once a scan has given them handles, with two tests at
 * the end that go to a local device. A test builds simulated drivers whose `info` bytes are the
 * devices' answers, scans, and compares the status, the outputs and often the raw request with
 * expected bytes. The library's handles count from 0 in the order of the scan, while requests
 * carry those of the driver, such as 12. Changes to `info` after the scan reach the next query.
 */
#include <atomic>
#include <thread>

#include "tests/remote/remote_fixture.h"

namespace {

using sim::Bytes;
using Operations = RemoteTest;

// The status, then the type, the index and whether the device is present.
using HwInfo = std::array<int32_t, 4>;
// Each output starts at 9, a value that no test expects, so a result of -1, -1 and 0 shows that
// the call wrote its outputs even though it failed.
HwInfo hwInfoOf(uint32_t remoteHandle) {
  int32_t hwType = 9;
  int32_t hwIndex = 9;
  uint32_t present = 9;
  const QZstatus status = qzGetRemoteHwInfo(remoteHandle, &hwType, &hwIndex, &present);
  return {status, hwType, hwIndex, static_cast<int32_t>(present)};
}

TEST_F(Operations, ConnectAndDisconnectNameTheDeviceAsItsDriverDoes) {
  const Bytes connectInfo = Bytes(16).fill(0xC1);
  sim::NetworkDriver& driver = sim::addNetworkDriver();
  driver.addRemoteDevice(12).info.setBytes(128, connectInfo).setU32(148, 77);
  openDriver();
  EXPECT_EQ(qzAddRemoteDevice(0, 0, 0), 129);
  scan();

  for (const auto operation : {qzAddRemoteDevice, qzRemoveRemoteDevice}) {
    EXPECT_EQ(operation(0, ~0ULL, 1), 0);
    EXPECT_EQ(operation(0, 0, 2), 101);
    EXPECT_EQ(operation(1, 0, 0), 101);
  }
  // The calls with the unknown flag 2 and the unknown handle 1 sent nothing, so the last request
  // is that of the first call. It names the device by the driver's handle 12 and carries the flag
  // 1, at offset 212 for a connect and at 208 for a disconnect.
  EXPECT_EQ(sim::lastRequest(0xB000381C).in,
            Bytes(216).setBytes(128, connectInfo).setU32(148, 77).setU32(204, 12).setU32(212, 1));
  EXPECT_EQ(sim::lastRequest(0xB0003820).in, Bytes(216).setU32(204, 12).setU32(208, 1));

  sim::when(0xB000381C).fail(sim::error::ACCESS_DENIED);
  EXPECT_EQ(qzAddRemoteDevice(0, 0, 0), 255);
  EXPECT_TRUE(sim::wasTraced("remoteIoConnectDevice, DeviceIoControl failed 5\n"));
  // Until a scan notices that the driver is gone, the handle still leads to it and the attempt
  // fails with 201; afterwards the slot is empty and the answer is 155.
  driver.unplug();
  EXPECT_EQ(qzRemoveRemoteDevice(0, 0, 0), 201);
  EXPECT_EQ(hwInfoOf(0)[0], 201);
  EXPECT_EQ(scan(), 120);  // Keeps the devices, but empties the driver's slot.
  EXPECT_EQ(qzRemoveRemoteDevice(0, 0, 0), 155);
  EXPECT_EQ(hwInfoOf(0)[0], 155);
}

TEST_F(Operations, ASlowConnectHoldsUpNobody) {
  sim::addNetworkDriver().addRemoteDevice(1);
  openAndScan();
  std::atomic<bool> connecting = false;
  sim::when(0xB000381C).rewrite([&](sim::Request&) {
    const sim::Unlocked unlocked;
    connecting = true;
    EXPECT_TRUE(support::eventually([&] { return !connecting; }));
  });

  // Declared after the flag, so it is joined before the flag goes away. The flag must be cleared
  // before that join, or the connect would wait until eventually() gives up.
  const std::jthread connector([] { EXPECT_EQ(qzAddRemoteDevice(0, 0, 0), 0); });
  EXPECT_TRUE(support::eventually([&] { return connecting.load(); }));
  EXPECT_EQ(scan(), 0);
  connecting = false;
}

TEST_F(Operations, AConnectedDeviceIsFoundAmongTheLocalOnes) {
  sim::addDevice({.driver = "xsimusb", .hwType = 61, .articleNumber = 1});  // A similar id.
  sim::RemoteDevice& first =
      sim::addNetworkDriver(REGISTRY_DRIVER)
          .addRemoteDevice(1, sim::addDevice({.driver = "other", .hwType = 62, .hwIndex = 3}));
  sim::RemoteDevice& second =
      sim::addNetworkDriver().addRemoteDevice(2, sim::addDevice({.hwType = 63, .hwIndex = 4}));
  openAndScan();
  for (const uint32_t handle : {0U, 1U}) {
    EXPECT_EQ(hwInfoOf(handle), (HwInfo{112, -1, -1, 0}));
    EXPECT_EQ(qzAddRemoteDevice(handle, 0, 0), 0);
  }
  // A device of the first protocol reports its type and index itself, so they are known before a
  // discovery has found it, with present still 0. The other kind gives a text at offset 988 that
  // is looked up among the known local devices, so it yields 120 until openDriver() discovers the
  // new one.
  EXPECT_EQ(hwInfoOf(0), (HwInfo{0, 62, 3, 0}));
  EXPECT_EQ(hwInfoOf(1), (HwInfo{120, -1, -1, 0}));
  openDriver();
  EXPECT_EQ(hwInfoOf(0), (HwInfo{0, 62, 3, 1}));
  EXPECT_EQ(hwInfoOf(1), (HwInfo{0, 63, 4, 1}));

  // Bits 0x08 and 0x20 must both be set: the first value lacks 0x20, the second lacks 0x08. No new
  // scan is needed, as each call asks the device again.
  for (const auto& [flags, status] : {std::pair{0x08U, 112}, {0x22U, 112}, {0x28U, 0}}) {
    first.info.setU32(208, flags);
    EXPECT_EQ(hwInfoOf(0)[0], status) << flags;
  }
  first.info.setU32(992, 0xFFFFFFFE);
  EXPECT_EQ(hwInfoOf(0), (HwInfo{120, 62, -2, 0}));
  first.info.setU32(992, 0xFFFFFFFF);
  second.info.setText(988, "");
  EXPECT_EQ(hwInfoOf(0), (HwInfo{112, -1, -1, 0}));
  EXPECT_EQ(hwInfoOf(1), (HwInfo{112, -1, -1, 0}));
  EXPECT_EQ(hwInfoOf(2), (HwInfo{101, -1, -1, 0}));
}

TEST_F(Operations, AnUpdateGoesOnPastASilentDeviceAndStopsAtAStaleHandle) {
  sim::RemoteDevice& silent = sim::addNetworkDriver(REGISTRY_DRIVER).addRemoteDevice(1);
  sim::RemoteDevice& changing = sim::addNetworkDriver().addRemoteDevice(2);
  changing.info.setU32(156, 7).setU32(160, 0x0A000001).setU32(180, 4);
  openAndScan();
  silent.info.setText(0, "unheard");
  silent.reachable = false;
  changing.info.setText(0, "renamed").setU32(156, 0).setU32(160, 0).setU32(208, 0x0B);
  changing.info.setU64(1272, 0x1111'0000'0001).setU64(1280, 0x2222'0000'0002);
  Bytes expected = Bytes::of(entries[1]).setText(0, "renamed").setU32(208, 0x0B);

  // Two devices are known and `entries` has two elements, so a count of 3 must be refused before a
  // third is read.
  EXPECT_EQ(qzUpdateRemoteDeviceInfo(entries.data(), 3), 101);
  EXPECT_EQ(qzUpdateRemoteDeviceInfo(entries.data(), 0), 101);
  EXPECT_EQ(qzUpdateRemoteDeviceInfo(entries.data(), 2), 0);

  EXPECT_EQ(listed(), "dev1=0 renamed=1");
  EXPECT_EQ(Bytes::of(entries[1]), expected);  // The addresses that it no longer reports stay.
  EXPECT_TRUE(
      sim::wasTraced("updateRemoteDeviceInfo, remoteIoUpdateDeviceInfo failed, status 112"));
  uint64_t versions[2] = {};
  EXPECT_EQ(qzGetRemoteDeviceVersions(1, &versions[0], &versions[1]), 0);
  EXPECT_EQ(Bytes::of(versions), changing.info.slice(1272, 16));

  silent.reachable = true;
  // Entries are updated one by one and not rolled back: the stale handle in the second ends the
  // call with 101, yet the first has its new name.
  entries[1].remoteHandle = 9;
  EXPECT_EQ(qzUpdateRemoteDeviceInfo(entries.data(), 2), 101);
  EXPECT_STREQ(entries[0].hostName, "unheard");
}

TEST_F(Operations, OnlyIdentifiableDevicesOfAKnownKindAndTypeHaveAnIdentity) {
  // Types 1 and 123 give an identity, their neighbours 0 and 124 do not; the number is padded to
  // three digits. The serial is 2000 plus the driver's handle, which here equals the library's, as
  // both count from 0.
  const struct {
    uint32_t kind, flags, hwType;
    std::string identity;
  } cases[] = {{3, 1, 123, "/device:KQ123-Interface/article:7200/serial:2000"},
               {6, 1, 1, "/device:KQ001-Interface/article:7200/serial:2001"},
               {2, 1, 5, ""},
               {3, 2, 5, ""},
               {3, 1, 0, ""},
               {3, 1, 124, ""}};
  sim::NetworkDriver& driver = sim::addNetworkDriver();
  for (uint32_t handle = 0; const auto& each : cases) {
    Bytes& info = driver.addRemoteDevice(handle++).info;
    info.setU32(192, each.kind).setU32(208, each.flags).setU32(1252, each.hwType);
  }
  openAndScan();

  for (uint32_t handle = 0; const auto& each : cases) {
    // Exactly the text and its terminator: the first identity has 48 characters, so 49 bytes are
    // enough and 48 give 135 with the buffer untouched. For an empty identity the short size is 0,
    // which gives 101 instead.
    std::string buffer(each.identity.size() + 1, '?');
    const auto size = static_cast<uint32_t>(buffer.size());
    EXPECT_EQ(qzGetRemoteObjectIdentity(handle, buffer.data(), size - 1), size > 1 ? 135 : 101);
    EXPECT_EQ(buffer[0], '?');
    EXPECT_EQ(qzGetRemoteObjectIdentity(handle++, buffer.data(), size), 0);
    EXPECT_EQ(buffer, each.identity + '\0');
  }
}

TEST_F(Operations, RegistrationChecksTheAddressAndPrefersTheDriverOfTheType) {
  sim::NetworkDriver& general = sim::addNetworkDriver();
  sim::NetworkDriver& special = sim::addNetworkDriver(REGISTRY_DRIVER);
  const Bytes valid = Bytes(32).setU32(0, 0x0A000002).setU32(16, 32).setU32(20, 4).setU32(24, 5000);
  const auto enter = [](uint32_t hwType, const Bytes& bytes, uint32_t flags = 2) {
    const auto settings = bytes.get<s_remote_ip_settings>();
    return qzRegisterRemoteDevice(hwType, &settings, flags);
  };
  load();
  EXPECT_EQ(enter(70, valid), 112);
  scan();  // Before the first discovery, so the general driver gets the first slot.
  openDriver();

  // Each line spoils one field of the valid settings. At offset 16 the highest good value is 32,
  // so 33 fails; at offset 20, 6 has a status of its own, unlike 5.
  const struct {
    size_t offset;
    uint32_t value;
    QZstatus status;
  } faults[] = {{16, 33, 101}, {0, 0, 101}, {28, 5000, 101}, {20, 6, 112}, {20, 5, 101}};
  for (const auto& [offset, value, status] : faults)
    EXPECT_EQ(enter(70, Bytes(valid).setU32(offset, value)), status) << offset;
  EXPECT_EQ(enter(70, valid, 3), 101);
  EXPECT_EQ(qzRegisterRemoteDevice(70, nullptr, 0), 101);
  EXPECT_TRUE(sim::requests(0xB0003830).empty());

  // The general driver holds the first slot, yet type 70 goes to the special one; type 71 has no
  // driver of its own and falls back to the general one.
  EXPECT_EQ(enter(70, valid), 0);
  EXPECT_EQ(sim::lastRequest().object, &special.control());
  EXPECT_EQ(sim::lastRequest().in, Bytes(44).setBytes(0, valid).setU32(32, 2));
  EXPECT_EQ(enter(71, Bytes(valid).setU32(24, 0)), 0);
  EXPECT_EQ(sim::lastRequest().object, &general.control());
}

TEST_F(Operations, AHostInterfaceAnswerIsNeverLongerThanTheQuestion) {
  sim::addNetworkDriver().addRemoteDevice(12);
  openAndScan();
  uint32_t returned = 0;
  sim::when(0xB0003844).rewrite([&](sim::Request& request) {
    request.out.setU32(240, 0xA4A3A2A1);
    request.returned = returned;
  });
  const Bytes question = Bytes(1056).fill(0x55).setU32(0, 1).setU32(4, 2).setU32(28, 4);

  // The answer's data start at byte 240. With 242 returned, two bytes arrive and the upper half of
  // the word stays 0x5555; 5000 is held to the 4 bytes asked for; 0 must not wrap below 240 into a
  // huge length.
  const struct {
    uint32_t returned, length, data;
  } cases[] = {
      {242, 2, 0x5555A2A1}, {5000, 4, 0xA4A3A2A1}, {240, 0, 0x55555555}, {0, 0, 0x55555555}};
  for (const auto& each : cases) {
    auto config = question.get<s_remote_host_if_config>();
    returned = each.returned;
    EXPECT_EQ(qzRemoteConfigureHostIf(0, &config), 0);
    EXPECT_EQ(Bytes::of(config), Bytes(question).setU32(28, each.length).setU32(32, each.data));
  }
  // Only 240 + 4 bytes are sent: the 64-bit value puts the length 4 at offset 236 and the first
  // data word at 240.
  EXPECT_EQ(sim::lastRequest().in, Bytes(244)
                                       .setU32(204, 12)
                                       .setBytes(208, question.slice(0, 12))
                                       .setU64(236, 0x5555555500000004));

  for (const auto& [length, status] : {std::pair{0U, 134}, {1024U, 0}, {1025U, 134}}) {
    auto config = Bytes(question).setU32(28, length).get<s_remote_host_if_config>();
    EXPECT_EQ(qzRemoteConfigureHostIf(0, &config), status);
  }
}

TEST_F(Operations, UplinksAreNamedAfterTheirDevice) {
  sim::NetworkDriver& driver = sim::addNetworkDriver();
  const Bytes uplink = Bytes(432).fill(0xAB).setText(0, "eth0").setU64(160, 1).setU32(184, 2);
  for (const uint32_t handle : {10U, 11U, 12U}) {
    sim::RemoteDevice& device = driver.addRemoteDevice(handle);
    device.uplinks = {uplink};
    if (handle == 10) device.info.setText(64, "lab1");
    if (handle == 12) device.info.setText(0, "");
  }
  sim::RemoteDevice& boundless = driver.addRemoteDevice(13);
  boundless.info.setBytes(64, Bytes(80).fill('a'));
  boundless.uplinks.assign(17, Bytes(432).fill('u'));
  openAndScan();

  s_uplink_entry found[1];
  uint32_t count = 0;
  for (uint32_t handle = 0;
       const char* id : {"/device-alias:lab1/uplink:eth0", "/hostname:dev11/uplink:eth0",
                         "/remotehandle:12/uplink:eth0"}) {
    EXPECT_EQ(qzGetRemoteUplinkInfo(handle++, found, 1, &count), 0);
    // The entry gets the name, the built id, 64 bytes from offset 64 and 28 from offset 160. The
    // 32 bytes at 128, which the trace prints as the ID, are left out.
    EXPECT_EQ(Bytes::of(found), Bytes(656)
                                    .setBytes(0, uplink.slice(0, 64))
                                    .setText(64, id)
                                    .setBytes(320, uplink.slice(64, 64))
                                    .setBytes(384, uplink.slice(160, 28)));
  }
  EXPECT_EQ(sim::lastRequest().in, Bytes(6920).setU32(0, 12));

  EXPECT_EQ(qzGetRemoteUplinkInfo(3, found, 1, &count), 0);
  EXPECT_EQ(count, 16U);
  EXPECT_EQ(found[0].ObjId,
            "/device-alias:" + std::string(64, 'a') + "/uplink:" + std::string(64, 'u'));
}

TEST_F(Operations, TheTraceShowsEachUplinkOnceUntilTheNextScan) {
  sim::NetworkDriver& driver = sim::addNetworkDriver();
  driver.addRemoteDevice(5).uplinks = {Bytes(432).setText(0, "eth0").setU8(128, 0xAB)};
  driver.addRemoteDevice(6);
  openAndScan();
  s_uplink_entry found;
  uint32_t count = 0;

  // Room for 0 entries is a valid way to ask for the count. The second round finds the uplink
  // already in the table, so the trace does not repeat it.
  for (int round = 0; round < 2; ++round) EXPECT_EQ(qzGetRemoteUplinkInfo(0, &found, 0, &count), 0);
  EXPECT_TRUE(sim::traceLines().back().ends_with(
      "DeviceHandle:\tDriverHandle = 0 / RemoteHandle = 5\n Entry :\t\tHostname = dev5/ Alias =  / "
      "Uplinks:\n\t\t #1\tName = eth0\n\t\t\t\t\tID = {ab" +
      std::string(62, '0') + "}\n"));

  scan();
  EXPECT_EQ(qzGetRemoteUplinkInfo(1, &found, 1, &count), 0);
  EXPECT_TRUE(sim::traceLines().back().ends_with("ClearUplinksOfDevice\n"));
}

TEST_F(Operations, AFailedUplinkQueryWritesNothing) {
  sim::addNetworkDriver(REGISTRY_DRIVER).addRemoteDevice(1);
  sim::addNetworkDriver().addRemoteDevice(2);
  openAndScan();
  // One byte less than the full answer of 8 + 16 * 432 = 6920 bytes. This hits the query for
  // handle 1, as the driver of the first protocol is refused with 205 before a request is sent.
  sim::when(0xB0003854).nth(1).rewrite([](sim::Request& request) { request.returned = 6919; });
  s_uplink_entry found;
  uint32_t count = 99;

  EXPECT_EQ(qzGetRemoteUplinkInfo(0, &found, 1, &count), 205);
  EXPECT_EQ(qzGetRemoteUplinkInfo(1, &found, 1, &count), 143);
  sim::when(0xB0003854).fail(sim::error::status(210));
  EXPECT_EQ(qzGetRemoteUplinkInfo(1, &found, 1, &count), 210);
  EXPECT_EQ(qzGetRemoteUplinkInfo(2, &found, 1, &count), 101);
  EXPECT_EQ(count, 99U);
}

TEST_F(Operations, NullOutputsAreRefused) {
  sim::addNetworkDriver().addRemoteDevice(1);
  openAndScan();
  uint64_t version = 0;
  int32_t number = 0;
  uint32_t count = 0;
  s_uplink_entry uplink;
  // The null check comes before the lookup: neither a local device of type 60 nor an open port 0
  // exists here, and the answer is still 101.
  for (const QZstatus status :
       {qzUpdateRemoteDeviceInfo(nullptr, 1), qzGetRemoteDeviceCapabilities(0, nullptr),
        qzGetRemoteDeviceVersions(0, &version, nullptr), qzGetRemoteObjectIdentity(0, nullptr, 99),
        qzGetRemoteHwInfo(0, &number, &number, nullptr), qzRemoteConfigureHostIf(0, nullptr),
        qzGetRemoteUplinkInfo(0, nullptr, 0, &count), qzGetRemoteUplinkInfo(0, &uplink, 1, nullptr),
        qzRemoteGetApplConfigAutoAdjustment(60, 0, nullptr), qzGetQueueNotifyMode(0, 1, nullptr)})
    EXPECT_EQ(status, 101);
}

TEST_F(Operations, TheAdjustmentOptionIsReadFromTheDevice) {
  sim::Device& device = sim::addDevice();
  openDriver();
  uint32_t disabled = 9;
  EXPECT_EQ(qzRemoteGetApplConfigAutoAdjustment(60, 1, &disabled), 112);
  EXPECT_EQ(disabled, 0U);
  EXPECT_EQ(qzRemoteGetApplConfigAutoAdjustment(60, 0, &disabled), 255);

  sim::registry::setDword(sim::registry::libraryKey("Hardware\\USBClient"),
                          "AppChannelAdjustmentDisabled", 1);
  EXPECT_EQ(qzRemoteGetApplConfigAutoAdjustment(60, 0, &disabled), 0);
  EXPECT_EQ(disabled, 1U);
  EXPECT_EQ(sim::lastRequest(0x80002440).object, &device.channel(0));
  EXPECT_EQ(sim::lastRequest(0x80002440).in.u32(4), 0x110102U);
}

TEST_F(Operations, TheQueueNotifyModeMustHaveItsFullSize) {
  sim::addDevice().on(0xB000383C, 0, 16, [](sim::Request& request) { request.out.fill(7); });
  // The second answer claims 12 of 16 bytes, which must not pass as a full record.
  sim::when(0xB000383C).nth(2).rewrite([](sim::Request& request) { request.returned = 12; });
  openDriver();
  uint32_t port = 0;
  uint64_t permission = 0;
  ASSERT_EQ(qzOpenPort(&port, "test", 2, &permission, 256, 3, 1), 0);
  s_qz_queue_notify_mode mode{};

  EXPECT_EQ(qzGetQueueNotifyMode(port, 2, &mode), 0);
  EXPECT_EQ(Bytes::of(mode), Bytes(16).fill(7));
  EXPECT_EQ(qzGetQueueNotifyMode(port, 2, &mode), 134);
  qzClosePort(port);
  EXPECT_EQ(qzGetQueueNotifyMode(port, 2, &mode), 118);
}

}  // namespace
