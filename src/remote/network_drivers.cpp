#include "remote/network_drivers.h"

#include <algorithm>

#include "core/io/device_interfaces.h"
#include "core/trace.h"
#include "platform/last_error.h"

namespace {

constexpr platform::Guid remoteNetDriverInterfaceClass = {
    0x2F48934F, 0x3523, 0x40A2, {0x88, 0x78, 0x91, 0x3C, 0x45, 0xA0, 0xF9, 0xC7}};

// Answers false when the table is full.
bool enterInFirstFreeSlot(RemoteDriverTable& table, s_remote_driver_slot driver) {
  const auto slot = std::ranges::find(table, false, &s_remote_driver_slot::present);
  if (slot == table.end()) return false;
  *slot = std::move(driver);
  return true;
}

void enumerateRemoteDriverInterfaces(const platform::Guid& interfaceClass,
                                     RemoteDriverTable& table) {
  RemoteDriverTable updated;
  for (size_t index = 0; index < table.size(); ++index) {
    if (table[index].nonPnP) updated[index] = table[index];
  }
  const bool listed = EnumerateDeviceNodes(interfaceClass, [&](const DeviceInterface& driver) {
    return enterInFirstFreeSlot(
        updated, {.present = true, .hwType = -1, .maxCards = -1, .linkNameBase = driver.path});
  });
  if (listed) table = std::move(updated);
}

// A registry driver's last card number is the driver itself; those below are its fixed devices.
std::string linkOf(const s_remote_driver_slot& slot) {
  if (!slot.nonPnP) return slot.linkNameBase;
  return slot.linkNameBase + std::to_string(int64_t{slot.maxCards} - 1) + "NonPnP";
}

}  // namespace

void updateRemoteDriverList(RemoteDriverTable& table) {
  enumerateRemoteDriverInterfaces(remoteNetDriverInterfaceClass, table);
}

void publishRemoteDriverList(RemoteDriverTable table) noexcept {
  // Another thread's first channel discovery may have entered the registry's drivers since the copy
  // was taken. It does so only once, so they must not be overwritten.
  if (std::ranges::none_of(table, &s_remote_driver_slot::nonPnP)) {
    for (s_remote_driver_slot& slot : remoteDriverTable()) {
      if (slot.nonPnP) enterInFirstFreeSlot(table, std::move(slot));
    }
  }
  remoteDriverTable() = std::move(table);
}

platform::UniqueHandle openRemoteDriver(const char* function, const s_remote_driver_slot& slot) {
  platform::UniqueHandle driver = canio_open_by_name(linkOf(slot), OpenMark::marked);
  if (!driver) TRACE(STREAM_BASIC, "%s, invalid handle %d\n", function, platform::lastError());
  return driver;
}

bool askDriver(const char* function, platform::Handle driver, const DeviceRequest& request,
               uint32_t* bytesReturned) {
  if (canioIoctl(driver, request, bytesReturned) == QZ_SUCCESS) return true;
  TRACE(STREAM_BASIC, "%s, DeviceIoControl failed %d\n", function, platform::lastError());
  return false;
}

QZstatus sendToDriver(const char* function, const s_remote_driver_slot& slot,
                      const DeviceRequest& request, uint32_t* bytesReturned) {
  if (!slot.present) return QZ_ERR_INVALID_HANDLE;
  const platform::UniqueHandle driver = openRemoteDriver(function, slot);
  if (!driver) return QZ_ERR_CANNOT_OPEN_DRIVER;
  return askDriver(function, driver.get(), request, bytesReturned) ? QZ_SUCCESS : QZ_ERROR;
}
