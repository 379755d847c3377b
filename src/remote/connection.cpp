// Connecting and disconnecting remote devices. That can take long, so the driver is asked without
// the API lock, from copies of the device and its slot.
#include "core/export_frame.h"
#include "remote/device_list.h"
#include "remote/network_drivers.h"

namespace {

constexpr uint32_t REMOTE_IOCTL_CONNECT_DEVICE = 0xB000381C;
constexpr uint32_t REMOTE_IOCTL_DISCONNECT_DEVICE = 0xB0003820;

constexpr uint32_t MAX_FLAGS = 1;

struct s_remote_connect_request {
  RemoteDeviceHeader device;
  uint32_t disconnectFlags = 0;
  uint32_t connectFlags = 0;
};
static_assert(sizeof(s_remote_connect_request) == 216);

// The slot is copied in the same moment as the device: a scan that ends in between can give the
// device's slot to another driver.
struct Target {
  s_remote_device_info_dll device;
  s_remote_driver_slot slot;
};

QZstatus copyTarget(const char* function, uint32_t remoteHandle, Target& target) {
  const ApiLock lock;
  if (remoteDeviceList().size() == 0) {
    TRACE(STREAM_BASIC, "%s, no devices found\n", function);
    return QZ_ERR_HW_NOT_PRESENT;
  }
  const s_remote_device_info_dll* device = remoteDeviceList().find(function, remoteHandle);
  if (device == nullptr) return QZ_ERR_WRONG_PARAMETER;
  target = {*device, driverOf(*device)};
  return QZ_SUCCESS;
}

bool acceptFlags(const char* function, uint32_t flags) {
  if (flags > MAX_FLAGS) TRACE(STREAM_BASIC, "%s, invalid flag value %d\n", function, flags);
  return flags <= MAX_FLAGS;
}

void traceTarget(const char* function, uint32_t remoteHandle, const RemoteDeviceKey& device) {
  TRACE(STREAM_BASIC, "%s, remoteHandle %d -> (driverHandle %d, deviceHandle %d)\n", function,
        remoteHandle, device.driverHandle, device.deviceHandle);
}

QZstatus remoteIoConnectDevice(const Target& target, uint32_t flags) {
  s_remote_connect_request request{.device = {.connectInfo = target.device.connectInfo,
                                              .connectValue = target.device.connectValue,
                                              .deviceHandle = target.device.deviceHandle},
                                   .connectFlags = flags};
  return sendToDriver(__func__, target.slot, exchanging(REMOTE_IOCTL_CONNECT_DEVICE, request));
}

QZstatus remoteIoDisconnectDevice(const Target& target, uint32_t flags) {
  s_remote_connect_request request{.device = {.deviceHandle = target.device.deviceHandle},
                                   .disconnectFlags = flags};
  return sendToDriver(__func__, target.slot, exchanging(REMOTE_IOCTL_DISCONNECT_DEVICE, request));
}

QZstatus addRemoteDevice(uint32_t remoteHandle, uint32_t flags) {
  Target target;
  QZstatus status = copyTarget(__func__, remoteHandle, target);
  if (status != QZ_SUCCESS) return status;
  if (!acceptFlags(__func__, flags)) return QZ_ERR_WRONG_PARAMETER;
  traceTarget(__func__, remoteHandle, target.device);

  status = remoteIoConnectDevice(target, flags);
  if (status != QZ_SUCCESS)
    TRACE(STREAM_BASIC, "addRemoteDevice, remoteIoConnectDevice failed, status %d\n", status);
  return status;
}

QZstatus removeRemoteDevice(uint32_t remoteHandle, uint32_t flags) {
  Target target;
  QZstatus status = copyTarget(__func__, remoteHandle, target);
  if (status != QZ_SUCCESS) return status;
  traceTarget(__func__, remoteHandle, target.device);
  if (!acceptFlags(__func__, flags)) return QZ_ERR_WRONG_PARAMETER;

  status = remoteIoDisconnectDevice(target, flags);
  if (status != QZ_SUCCESS)
    TRACE(STREAM_BASIC, "removeRemoteDevice, remoteIoDisconnectDevice failed, status %d\n", status);
  return status;
}

}  // namespace

QZstatus qzAddRemoteDevice(uint32_t remoteHandle, uint64_t /*deviceMask*/, uint32_t flags) {
  return callGuarded(addRemoteDevice, remoteHandle, flags);
}

QZstatus qzRemoveRemoteDevice(uint32_t remoteHandle, uint64_t /*deviceMask*/, uint32_t flags) {
  return callGuarded(removeRemoteDevice, remoteHandle, flags);
}
