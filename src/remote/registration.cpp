// Telling a network driver of a device that its own search would not find.
#include "core/export_frame.h"
#include "remote/network_drivers.h"

namespace {

constexpr uint32_t REMOTE_IOCTL_REGISTER_DEVICE = 0xB0003830;

constexpr uint32_t MAX_FLAGS = 2;

struct s_remote_register_request {
  s_remote_ip_settings settings;
  uint32_t flags;
  uint32_t reserved[2]{};
};
static_assert(sizeof(s_remote_register_request) == 44);

QZstatus refuse(const char* reason, QZstatus status = QZ_ERR_WRONG_PARAMETER) {
  TRACE(STREAM_BASIC, "registerRemoteDevice, %s\n", reason);
  return status;
}

QZstatus checkAddress(const s_remote_ip_settings& settings) {
  if (settings.ipVersion == QZ_IP_VERSION_6)
    return refuse("unsupported IP version", QZ_ERR_INVALID_ACCESS);
  if (settings.ipVersion != QZ_IP_VERSION_4) return refuse("invalid IP version");
  if (settings.prefixLength > 32) return refuse("invalid IP prefix length");
  if (settings.address.v4 == 0) return refuse("invalid IP address");
  if (settings.ports[0] != 0 && settings.ports[0] == settings.ports[1])
    return refuse("invalid port settings");
  return QZ_SUCCESS;
}

// A registry driver serves one hardware type; a device-interface driver takes any.
const s_remote_driver_slot* driverForType(uint32_t hwType) {
  const s_remote_driver_slot* forAnyType = nullptr;
  for (const s_remote_driver_slot& slot : remoteDriverTable()) {
    if (!slot.present) continue;
    if (static_cast<uint32_t>(slot.hwType) == hwType) return &slot;
    if (!slot.nonPnP && forAnyType == nullptr) forAnyType = &slot;
  }
  return forAnyType;
}

QZstatus remoteIoRegisterDevice(const s_remote_driver_slot& slot,
                                const s_remote_ip_settings& settings, uint32_t flags) {
  s_remote_register_request request{settings, flags};
  return sendToDriver(__func__, slot, exchanging(REMOTE_IOCTL_REGISTER_DEVICE, request));
}

QZstatus registerRemoteDevice(uint32_t hwType, const s_remote_ip_settings* settings,
                              uint32_t flags) {
  if (settings == nullptr) return refuse("invalid parameter IP address");
  if (flags > MAX_FLAGS) return refuse("invalid flag value");
  if (const QZstatus status = checkAddress(*settings); status != QZ_SUCCESS)
    return refuse("IP address check failed", status);
  const s_remote_driver_slot* slot = driverForType(hwType);
  if (slot == nullptr)
    return refuse("unsupported hardware type or service not running", QZ_ERR_INVALID_ACCESS);

  const QZstatus status = remoteIoRegisterDevice(*slot, *settings, flags);
  if (status != QZ_SUCCESS)
    TRACE(STREAM_BASIC, "registerRemoteDevice, remoteIoRegisterDevice failed, %d\n", status);
  return status;
}

}  // namespace

QZstatus qzRegisterRemoteDevice(uint32_t hwType, const s_remote_ip_settings* settings,
                                uint32_t flags) {
  const ApiLock lock;
  return callGuarded(registerRemoteDevice, hwType, settings, flags);
}
