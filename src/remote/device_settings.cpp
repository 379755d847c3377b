#include "remote/device_settings.h"

#include <cstring>

#include "core/io/blob_block.h"
#include "core/trace.h"
#include "remote/device_list.h"
#include "remote/network_drivers.h"

namespace {

constexpr uint32_t REMOTE_IOCTL_DEV_SETTINGS_READ = 0xB0003848;
constexpr uint32_t REMOTE_IOCTL_DEV_SETTINGS_WRITE = 0xB000384C;

// The data follows.
struct s_remote_dev_settings_request {
  RemoteDeviceHeader device;
  uint32_t size;
};
static_assert(sizeof(s_remote_dev_settings_request) == 212);

using SettingsBlock = BlobBlock<s_remote_dev_settings_request>;

QZstatus send(const char* function, platform::Handle driver, const DeviceRequest& request) {
  const QZstatus status = canioIoctl(driver, request);
  if (status != QZ_SUCCESS)
    TRACE(STREAM_BASIC, "%s, DeviceIoControl failed %d\n", function, status);
  return status;
}

}  // namespace

QZstatus remoteDevSettingsCoreGPBRead(const KObjCoreRemoteResult& result, uint32_t* size,
                                      void* buffer) {
  const s_remote_device_info_dll& device = remoteDeviceList().at(result.position());
  if (size == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (buffer == nullptr || *size < device.settingsSize) {
    *size = device.settingsSize;
    return QZ_ERR_INSUFFICIENT_BUFFER;
  }
  if (*size > SettingsBlock::MAX_SIZE) return QZ_ERR_WRONG_PARAMETER;

  const auto driver = openRemoteDriver(__func__, driverOf(device));
  if (!driver) return QZ_ERR_CANNOT_OPEN_DRIVER;
  std::memset(buffer, 0, *size);
  SettingsBlock block({{.deviceHandle = device.deviceHandle}, *size});
  if (!block) return QZ_ERR_NO_RESOURCES;

  const QZstatus status =
      send(__func__, driver.get(), block.request(REMOTE_IOCTL_DEV_SETTINGS_READ));
  if (status != QZ_SUCCESS) return status;
  *size = block.copyReplyTo(buffer);
  return QZ_SUCCESS;
}

QZstatus remoteDevSettingsCoreGPBWrite(const KObjCoreRemoteResult& result, uint32_t* size,
                                       const void* buffer) {
  const s_remote_device_info_dll& device = remoteDeviceList().at(result.position());
  if (size == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (buffer == nullptr || *size > device.settingsSize) {
    *size = device.settingsSize;
    return buffer == nullptr ? QZ_ERR_INSUFFICIENT_BUFFER : QZ_ERR_INVALID_USER_BUFFER;
  }
  if (*size > SettingsBlock::MAX_SIZE) return QZ_ERR_WRONG_PARAMETER;

  const auto driver = openRemoteDriver(__func__, driverOf(device));
  if (!driver) return QZ_ERR_CANNOT_OPEN_DRIVER;
  SettingsBlock block({{.deviceHandle = device.deviceHandle}, *size});
  if (!block) return QZ_ERR_NO_RESOURCES;

  block.fillFrom(buffer);
  return send(__func__, driver.get(), block.request(REMOTE_IOCTL_DEV_SETTINGS_WRITE));
}
