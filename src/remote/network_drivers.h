// Finding the network drivers and sending them requests. No handle to one outlives an operation.
//
// `function` is the name under which a failure is traced.
#pragma once

#include "core/io/device_request.h"
#include "core/remote_driver_table.h"
#include "remote/device_record.h"

// The slot may have been emptied since the device was listed. Under the API lock.
inline const s_remote_driver_slot& driverOf(const RemoteDeviceKey& device) {
  return remoteDriverTable().at(device.driverHandle);
}

inline RemoteProtocol protocolOf(const s_remote_driver_slot& slot) {
  return slot.nonPnP ? RemoteProtocol::first : RemoteProtocol::second;
}

// Brings the device-interface slots of a table up to date. Needs no lock for a private copy.
void updateRemoteDriverList(RemoteDriverTable& table);

// Makes an updated copy the process's table. Under the API lock.
void publishRemoteDriverList(RemoteDriverTable table) noexcept;

platform::UniqueHandle openRemoteDriver(const char* function, const s_remote_driver_slot& slot);

// Answers whether the request succeeded.
bool askDriver(const char* function, platform::Handle driver, const DeviceRequest& request,
               uint32_t* bytesReturned = nullptr);

// Opens the driver, sends one request and closes it again. A refusal is QZ_ERROR.
QZstatus sendToDriver(const char* function, const s_remote_driver_slot& slot,
                      const DeviceRequest& request, uint32_t* bytesReturned = nullptr);
