// Exchanging a block with the host interface of a remote device.
#include <algorithm>

#include "core/export_frame.h"
#include "remote/device_list.h"
#include "remote/network_drivers.h"

namespace {

constexpr uint32_t REMOTE_IOCTL_CONFIGURE_HOST_IF = 0xB0003844;

// Only `length` bytes of the data are sent.
struct s_remote_host_if_request {
  RemoteDeviceHeader device;
  std::array<uint32_t, 3> words;
  uint8_t bytes220[16]{};
  uint32_t length;
  uint8_t data[QZ_REMOTE_HOST_IF_MAX_LENGTH]{};
};
constexpr uint32_t HEADER_SIZE = offsetof(s_remote_host_if_request, data);
static_assert(HEADER_SIZE == 240);

// The caller's block may end with its data, so nothing beyond the length is touched.
QZstatus remoteIoConfigureHostIf(const s_remote_device_info_dll& device,
                                 s_remote_host_if_config& config) {
  const s_remote_driver_slot& slot = driverOf(device);
  if (!slot.present) return QZ_ERR_INVALID_HANDLE;
  const uint32_t length = config.length;
  if (length == 0 || length > QZ_REMOTE_HOST_IF_MAX_LENGTH) return QZ_ERR_INVALID_SIZE;

  s_remote_host_if_request request{.device = {.deviceHandle = device.deviceHandle},
                                   .words = std::to_array(config.words),
                                   .length = length};
  std::copy_n(config.data, length, request.data);
  const std::span block = writableBytesOf(request).first(HEADER_SIZE + length);
  uint32_t returned = 0;
  const QZstatus status =
      sendToDriver(__func__, slot, {REMOTE_IOCTL_CONFIGURE_HOST_IF, block, block}, &returned);
  if (status != QZ_SUCCESS) return status;

  config.length = std::clamp(returned, HEADER_SIZE, HEADER_SIZE + length) - HEADER_SIZE;
  std::copy_n(request.data, config.length, config.data);
  return QZ_SUCCESS;
}

QZstatus remoteConfigureHostIf(uint32_t remoteHandle, s_remote_host_if_config& config) {
  const s_remote_device_info_dll* device = remoteDeviceList().find(__func__, remoteHandle);
  if (device == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const QZstatus status = remoteIoConfigureHostIf(*device, config);
  if (status != QZ_SUCCESS)
    TRACE(STREAM_BASIC, "remoteConfigureHostIf, remoteIoConfigureHostIf failed, %d\n", status);
  return status;
}

}  // namespace

QZstatus qzRemoteConfigureHostIf(uint32_t remoteHandle, s_remote_host_if_config* config) {
  if (config == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(remoteConfigureHostIf, remoteHandle, *config);
}
