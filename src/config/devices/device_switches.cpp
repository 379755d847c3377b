// Disabling and enabling a device by its hardware type and index.
#include <optional>

#include "core/channels/channel_list.h"
#include "core/discovery/device_switch.h"
#include "core/export_frame.h"
#include "kqzapi/device_services.h"

namespace {

// The list keeps the channels of a device that has gone, so a disabled one is found too.
std::optional<uint32_t> firstChannelOf(uint32_t hwType, uint32_t hwIndex, bool present) {
  for (uint32_t index = 0; index < channelList().count(); ++index) {
    const s_canio_channel& channel = channelList()[index];
    if (channel.present == present && channel.isOnDevice(hwType, hwIndex)) return index;
  }
  return std::nullopt;
}

QZstatus kcanDisableDevice(uint32_t hwType, uint32_t hwIndex) {
  const std::optional<uint32_t> channel = firstChannelOf(hwType, hwIndex, true);
  return channel ? canio_disable_device(*channel) : QZ_ERR_WRONG_PARAMETER;
}

QZstatus kcanEnableDevice(uint32_t hwType, uint32_t hwIndex) {
  const std::optional<uint32_t> channel = firstChannelOf(hwType, hwIndex, false);
  return channel ? canio_enable_device(*channel) : QZ_ERR_WRONG_PARAMETER;
}

}  // namespace

QZstatus qzDisableDevice(uint32_t hwType, uint32_t hwIndex) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanDisableDevice, hwType, hwIndex);
  TRACE(QZ_INIT, "qzapi: qzDisableDevice, kcanDisableDevice stat: %d\n", status);
  return status;
}

QZstatus qzEnableDevice(uint32_t hwType, uint32_t hwIndex) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanEnableDevice, hwType, hwIndex);
  TRACE(QZ_INIT, "qzapi: qzEnableDevice, kcanEnableDevice stat: %d\n", status);
  return status;
}
