#include "remote/device_list.h"

#include "remote/device_settings.h"
#include "tests/remote/remote_fixture.h"
#include "tests/support/allocations.h"

namespace {

using sim::Bytes;
using DeviceList = RemoteTest;

TEST_F(DeviceList, AScanThatRunsOutOfMemoryHandsOverNothingAndKeepsTheOldList) {
  sim::registry::setOption("DebugFlags", 0);
  sim::addNetworkDriver(REGISTRY_DRIVER).addRemoteDevice(1);
  sim::NetworkDriver& second = sim::addNetworkDriver();
  openAndScan();
  for (const uint32_t handle : {2U, 3U}) second.addRemoteDevice(handle);

  bool ranOut = true;
  for (size_t allocation = 1; ranOut; ++allocation) {
    const size_t sizeBefore = remoteDeviceList().size();
    s_remote_device_entry* list = nullptr;
    uint32_t count = 0;
    QZstatus status = 0;
    {
      const support::AllocationWatch watch(allocation);
      status = qzGetRemoteDeviceInfo(&list, &count, 0);
      ranOut = watch.hasFailed();
    }
    if (status == 0) {  // At worst, one driver was left out.
      EXPECT_EQ(count == 3, !ranOut);
      qzReleaseRemoteDeviceInfo(&list);
      continue;
    }
    EXPECT_EQ(status, 152);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, 0U);
    EXPECT_EQ(remoteDeviceList().size(), sizeBefore);
  }
}

TEST_F(DeviceList, FindsTheFirstIdentifiableDeviceOfThatTypeArticleAndSerial) {
  sim::NetworkDriver& driver = sim::addNetworkDriver();
  for (uint32_t handle = 0; const size_t spoiled : {208, 1252, 200, 196, 148})
    driver.addRemoteDevice(handle++).info.setU32(196, 42).setU32(spoiled, 2);
  openAndScan();

  const ObjCoreResultPtr found = remoteDeviceList().findByArticleSerial(70, "any", 7200, 42);
  EXPECT_EQ(dynamic_cast<KObjCoreRemoteResult&>(*found).position(), 4U);
  EXPECT_EQ(remoteDeviceList().findByArticleSerial(70, "any", 7200, 43)->type(),
            KObjCoreResult::Type::nothing);
}

TEST_F(DeviceList, SettingsAreWrittenAndReadWithinTheSizeThatTheDeviceNames) {
  sim::addNetworkDriver().addRemoteDevice(12).info.setU32(1264, 8);
  openAndScan();
  const KObjCoreRemoteResult device(0);
  const Bytes settings = {1, 2, 3};
  Bytes buffer = Bytes(10).fill(0xFF);

  uint32_t size = 9;
  EXPECT_EQ(remoteDevSettingsCoreGPBWrite(device, &size, buffer.data()), 146);
  EXPECT_EQ(std::exchange(size, 3), 8U);
  EXPECT_EQ(remoteDevSettingsCoreGPBWrite(device, &size, settings.data()), 0);
  EXPECT_EQ(sim::lastRequest(0xB000384C).in,
            Bytes(215).setU32(204, 12).setU32(208, 3).setBytes(212, settings));

  EXPECT_EQ(remoteDevSettingsCoreGPBRead(device, &size, buffer.data()), 135);
  EXPECT_EQ(std::exchange(size, 10), 8U);
  EXPECT_EQ(remoteDevSettingsCoreGPBRead(device, &size, buffer.data()), 0);
  EXPECT_EQ(std::exchange(size, 10), 3U);
  EXPECT_EQ(buffer, Bytes(10).setBytes(0, settings));

  sim::when(0xB0003848).nth(1).rewrite([](sim::Request& request) { request.out.setU32(208, 11); });
  EXPECT_EQ(remoteDevSettingsCoreGPBRead(device, &size, buffer.data()), 0);
  EXPECT_EQ(size, 10U);
  sim::when(0xB0003848).fail(sim::error::status(210));
  EXPECT_EQ(remoteDevSettingsCoreGPBRead(device, &size, buffer.data()), 210);
}

TEST_F(DeviceList, ASettingsSizeThatWouldWrapItsBlockIsRefused) {
  sim::NetworkDriver& driver = sim::addNetworkDriver();
  driver.addRemoteDevice(1);
  driver.addRemoteDevice(2).info.setU32(1264, 0xFFFFFFFF);
  openAndScan();
  char buffer[1] = {};

  uint32_t size = 0;
  EXPECT_EQ(remoteDevSettingsCoreGPBWrite(KObjCoreRemoteResult(0), &size, nullptr), 135);
  EXPECT_EQ(size, 262143U);
  size = 0xFFFFFF2C;  // 2^32 - 212
  EXPECT_EQ(remoteDevSettingsCoreGPBRead(KObjCoreRemoteResult(0), &size, buffer), 101);
  EXPECT_EQ(remoteDevSettingsCoreGPBWrite(KObjCoreRemoteResult(1), &size, buffer), 101);
}

}  // namespace
