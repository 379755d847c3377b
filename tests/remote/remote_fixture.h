// What the tests of remote devices share.
#pragma once

#include <vector>

#include "sim/drivers/remote/network_driver.h"
#include "tests/support/fixture.h"

class RemoteTest : public support::LibraryTest {
 protected:
  static constexpr uint32_t DEVICE_LIST = 0xB0003814;
  static constexpr sim::NetworkDriverPlan REGISTRY_DRIVER{sim::RemoteProtocol::first};

  RemoteTest() { sim::registry::setOption("DebugFlags", 1U << 19); }

  // Leaves a copy of the array in `entries`.
  QZstatus scan(uint32_t flags = 0) {
    s_remote_device_entry stale;
    s_remote_device_entry* list = &stale;
    uint32_t count = 99;
    const QZstatus status = qzGetRemoteDeviceInfo(&list, &count, flags);
    EXPECT_EQ(list != nullptr, status == 0);
    EXPECT_EQ(count != 0, status == 0);
    entries.assign(list, list + count);
    EXPECT_EQ(qzReleaseRemoteDeviceInfo(&list), status == 0 ? 0 : 101);
    EXPECT_EQ(list, nullptr);
    return status;
  }

  void openAndScan() {
    openDriver();
    ASSERT_EQ(scan(), 0);
  }

  // Such as "dev7=0 dev8=1", with the `remoteHandle` of each entry.
  std::string listed() const {
    std::string text;
    for (const s_remote_device_entry& entry : entries) {
      text += (text.empty() ? "" : " ") + std::string(entry.hostName) + "=" +
              std::to_string(entry.remoteHandle);
    }
    return text;
  }

  std::vector<s_remote_device_entry> entries;
};
