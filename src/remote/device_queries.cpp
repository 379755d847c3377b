// What the application can ask about a device of the last scan.
#include "core/channels/channel_list.h"
#include "core/export_frame.h"
#include "remote/device_list.h"
#include "remote/network_drivers.h"

namespace {

constexpr int32_t UNKNOWN = -1;

QZstatus remoteIoUpdateDeviceInfo(s_remote_device_info_dll& device) {
  const s_remote_driver_slot& slot = driverOf(device);
  if (!slot.present) return QZ_ERR_INVALID_HANDLE;
  const platform::UniqueHandle driver = openRemoteDriver(__func__, slot);
  if (!driver) return QZ_ERR_CANNOT_OPEN_DRIVER;
  return readRemoteDeviceInfo(__func__, driver.get(), protocolOf(slot), device)
             ? QZ_SUCCESS
             : QZ_ERR_INVALID_ACCESS;
}

QZstatus refresh(const char* function, s_remote_device_info_dll& device) {
  const QZstatus status = remoteIoUpdateDeviceInfo(device);
  if (status != QZ_SUCCESS)
    TRACE(STREAM_BASIC, "%s, remoteIoUpdateDeviceInfo failed, status %d\n", function, status);
  return status;
}

QZstatus updateRemoteDeviceInfo(s_remote_device_entry* entries, uint32_t count) {
  if (entries == nullptr || count == 0 || count > remoteDeviceList().size())
    return QZ_ERR_WRONG_PARAMETER;
  for (s_remote_device_entry& entry : std::span(entries, count)) {
    s_remote_device_info_dll* device = remoteDeviceList().find(__func__, entry.remoteHandle);
    if (device == nullptr) return QZ_ERR_WRONG_PARAMETER;
    if (refresh(__func__, *device) == QZ_SUCCESS) convertRemoteDeviceInfo(*device, entry);
  }
  return QZ_SUCCESS;
}

QZstatus getRemoteDeviceCapabilities(uint32_t remoteHandle, uint64_t* capabilities) {
  if (capabilities == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const s_remote_device_info_dll* device = remoteDeviceList().find(__func__, remoteHandle);
  if (device == nullptr) return QZ_ERR_WRONG_PARAMETER;
  *capabilities = device->capabilities;
  return QZ_SUCCESS;
}

QZstatus getRemoteDeviceVersions(uint32_t remoteHandle, uint64_t* version1, uint64_t* version2) {
  if (version1 == nullptr || version2 == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const s_remote_device_info_dll* device = remoteDeviceList().find(__func__, remoteHandle);
  if (device == nullptr) return QZ_ERR_WRONG_PARAMETER;
  *version1 = device->versionWord1;
  *version2 = device->versionWord2;
  return QZ_SUCCESS;
}

QZstatus getRemoteObjectIdentity(uint32_t remoteHandle, char* buffer, uint32_t size) {
  if (buffer == nullptr || size == 0) return QZ_ERR_WRONG_PARAMETER;
  const s_remote_device_info_dll* device = remoteDeviceList().find(__func__, remoteHandle);
  if (device == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (device->objectIdentity.size() >= size) return QZ_ERR_INSUFFICIENT_BUFFER;
  copyText({buffer, size}, device->objectIdentity);
  return QZ_SUCCESS;
}

// The first protocol names the local device; the second only tells a part of its instance id.
QZstatus findLocalDevice(const s_remote_device_info_dll& device, int32_t& hwType, int32_t& hwIndex,
                         uint32_t& present) {
  const s_canio_channel* local = nullptr;
  if (device.protocol == RemoteProtocol::first) {
    if (static_cast<int32_t>(device.localHwIndex) == UNKNOWN) return QZ_ERR_INVALID_ACCESS;
    local = canio_find_channel_by_hw(device.localHwType, device.localHwIndex);
    hwType = static_cast<int32_t>(device.localHwType);
    hwIndex = static_cast<int32_t>(device.localHwIndex);
  } else {
    if (device.localDeviceIdText.empty()) return QZ_ERR_INVALID_ACCESS;
    local = channelList().findPresent([&](const s_canio_channel& channel) {
      return channel.articleNumber == device.articleNumber &&
             channel.instanceId.find(device.localDeviceIdText) != std::string::npos;
    });
    if (local == nullptr) return QZ_ERR_HW_NOT_READY;
    hwType = static_cast<int32_t>(local->hwType);
    hwIndex = static_cast<int32_t>(local->hwIndex);
  }
  if (hwType < 0 || hwIndex < 0) return QZ_ERR_HW_NOT_READY;
  present = local != nullptr ? 1 : 0;
  return QZ_SUCCESS;
}

QZstatus getRemoteHwInfo(uint32_t remoteHandle, int32_t* hwType, int32_t* hwIndex,
                         uint32_t* present) {
  if (hwType == nullptr || hwIndex == nullptr || present == nullptr) {
    TRACE(STREAM_BASIC, "getRemoteHwInfo, invalid parameter hwType, hwIndex\n");
    return QZ_ERR_WRONG_PARAMETER;
  }
  *hwType = *hwIndex = UNKNOWN;
  *present = 0;

  s_remote_device_info_dll* device = remoteDeviceList().find(__func__, remoteHandle);
  if (device == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (const QZstatus status = refresh(__func__, *device); status != QZ_SUCCESS) return status;
  if ((device->flags & QZ_REMOTE_DEVICE_CONFIGURED_MASK) == 0 ||
      (device->flags & QZ_REMOTE_DEVICE_ENABLED) == 0) {
    TRACE(STREAM_BASIC, "getRemoteHwInfo, device not configured and enabled\n");
    return QZ_ERR_INVALID_ACCESS;
  }
  return findLocalDevice(*device, *hwType, *hwIndex, *present);
}

}  // namespace

QZstatus qzUpdateRemoteDeviceInfo(s_remote_device_entry* entries, uint32_t count) {
  const ApiLock lock;
  return callGuarded(updateRemoteDeviceInfo, entries, count);
}

QZstatus qzGetRemoteDeviceCapabilities(uint32_t remoteHandle, uint64_t* capabilities) {
  const ApiLock lock;
  return callGuarded(getRemoteDeviceCapabilities, remoteHandle, capabilities);
}

QZstatus qzGetRemoteDeviceVersions(uint32_t remoteHandle, uint64_t* version1, uint64_t* version2) {
  const ApiLock lock;
  return callGuarded(getRemoteDeviceVersions, remoteHandle, version1, version2);
}

QZstatus qzGetRemoteObjectIdentity(uint32_t remoteHandle, char* buffer, uint32_t size) {
  const ApiLock lock;
  return callGuarded(getRemoteObjectIdentity, remoteHandle, buffer, size);
}

QZstatus qzGetRemoteHwInfo(uint32_t remoteHandle, int32_t* hwType, int32_t* hwIndex,
                           uint32_t* present) {
  const ApiLock lock;
  return callGuarded(getRemoteHwInfo, remoteHandle, hwType, hwIndex, present);
}
