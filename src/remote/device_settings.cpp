#include "remote/device_settings.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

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

constexpr uint32_t MAX_DATA_SIZE =
    std::numeric_limits<uint32_t>::max() - sizeof(s_remote_dev_settings_request);

// One request with its data, which the reply overwrites.
class SettingsBlock {
 public:
  SettingsBlock(uint32_t deviceHandle, uint32_t size)
      : size_(size), bytes_(new (std::nothrow) std::byte[sizeof(Header) + size]()) {
    const Header header{{.deviceHandle = deviceHandle}, size};
    if (bytes_) std::memcpy(bytes_.get(), &header, sizeof header);
  }

  explicit operator bool() const { return bytes_ != nullptr; }
  std::byte* data() { return bytes_.get() + sizeof(Header); }

  uint32_t replyLength() const {
    Header header;
    std::memcpy(&header, bytes_.get(), sizeof header);
    return std::min(header.size, size_);
  }

  QZstatus send(const char* function, platform::Handle driver, uint32_t code) {
    const std::span block(bytes_.get(), sizeof(Header) + size_);
    const QZstatus status = canioIoctl(driver, {code, block, block});
    if (status != QZ_SUCCESS)
      TRACE(STREAM_BASIC, "%s, DeviceIoControl failed %d\n", function, status);
    return status;
  }

 private:
  using Header = s_remote_dev_settings_request;

  uint32_t size_;
  std::unique_ptr<std::byte[]> bytes_;
};

}  // namespace

QZstatus remoteDevSettingsCoreGPBRead(const KObjCoreRemoteResult& result, uint32_t* size,
                                      void* buffer) {
  const s_remote_device_info_dll& device = remoteDeviceList().at(result.position());
  if (size == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (buffer == nullptr || *size < device.settingsSize) {
    *size = device.settingsSize;
    return QZ_ERR_INSUFFICIENT_BUFFER;
  }
  if (*size > MAX_DATA_SIZE) return QZ_ERR_WRONG_PARAMETER;

  const auto driver = openRemoteDriver(__func__, remoteDriverTable()[device.driverHandle]);
  if (!driver) return QZ_ERR_CANNOT_OPEN_DRIVER;
  std::memset(buffer, 0, *size);
  SettingsBlock block(device.deviceHandle, *size);
  if (!block) return QZ_ERR_NO_RESOURCES;

  const QZstatus status = block.send(__func__, driver.get(), REMOTE_IOCTL_DEV_SETTINGS_READ);
  if (status != QZ_SUCCESS) return status;
  *size = block.replyLength();
  std::memcpy(buffer, block.data(), *size);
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
  if (*size > MAX_DATA_SIZE) return QZ_ERR_WRONG_PARAMETER;

  const auto driver = openRemoteDriver(__func__, remoteDriverTable()[device.driverHandle]);
  if (!driver) return QZ_ERR_CANNOT_OPEN_DRIVER;
  SettingsBlock block(device.deviceHandle, *size);
  if (!block) return QZ_ERR_NO_RESOURCES;

  std::memcpy(block.data(), buffer, *size);
  return block.send(__func__, driver.get(), REMOTE_IOCTL_DEV_SETTINGS_WRITE);
}
