// The trace settings inside a device's driver.
#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "kqzapi/device_services.h"
#include "platform/last_error.h"

namespace {

// Any channel leads to the driver. Runs `send(handle, channelIndex)` on the first that opens.
template <typename Send>
QZstatus sendToDriver(const char* function, uint32_t hwType, uint32_t hwIndex, Send send) {
  // Tells the two failures apart once the walk ends. A matching channel that would not open gives
  // QZ_ERR_INVALID_ACCESS, no matching channel at all gives QZ_ERR_HW_NOT_PRESENT.
  bool deviceIsPresent = false;
  for (uint32_t index = 0; index < channelList().count(); ++index) {
    s_canio_channel& record = channelList()[index];
    if (!record.present || !record.isOnDevice(hwType, hwIndex)) continue;
    deviceIsPresent = true;
    // The first channel that opens settles the result. Its status is returned even when `send`
    // fails, and no later channel is tried. The handle is used only while `channel` is in scope.
    if (const OpenChannel channel{record}) return send(channel.handle(), index);
    // A failed open is only traced. The walk goes on, as another channel of the same device may
    // still open.
    TRACE_PLAIN(INIT, "ERROR: %s canio_open_channel  failed on chIdx=%d with %d\n", function, index,
                platform::lastError());
  }
  if (deviceIsPresent) return QZ_ERR_INVALID_ACCESS;
  TRACE_PLAIN(INIT, "ERROR: %s no channel found with HwType=%d, and HwIndex=%d\n", function, hwType,
              hwIndex);
  return QZ_ERR_HW_NOT_PRESENT;
}

// Without a component, the value is the driver's whole word of flags.
QZstatus kcanUpdateDebugFlagsEx(uint32_t hwType, uint32_t hwIndex, const char* component,
                                uint32_t value) {
  // Captures by reference are enough, since sendToDriver runs the lambda before it returns.
  const auto update = [&](platform::Handle device, uint32_t channelIndex) {
    const QZstatus status = component != nullptr ? canio_update_debugflags(device, component, value)
                                                 : canio_set_debugflags(device, value);
    if (status != QZ_SUCCESS) {
      TRACE_PLAIN(INIT,
                  "ERROR: kcanUpdateDebugFlagsEx canio_update_debugflags  failed on chIdx=%d with "
                  "status 0x%x\n",
                  channelIndex, status);
    }
    return status;
  };
  return sendToDriver("kcanUpdateDebugFlagsEx", hwType, hwIndex, update);
}

QZstatus kcanReadDebugFlagsEx(uint32_t hwType, uint32_t hwIndex, const char* component,
                              uint32_t* level) {
  // Both pointers are checked before any channel is opened, as the lambda writes through `level`.
  if (component == nullptr || level == nullptr) return QZ_ERR_WRONG_PARAMETER;
  // The level is cleared only once a channel has opened. When none is found or opened, the
  // caller's value stays as it was.
  const auto read = [&](platform::Handle device, uint32_t /*channelIndex*/) {
    *level = 0;
    return canio_read_debugflags(device, component, level);
  };
  return sendToDriver("kcanReadDebugFlagsEx", hwType, hwIndex, read);
}

}  // namespace

QZstatus qzUpdateDebugFlags(uint32_t hwType, uint32_t hwIndex, uint32_t debugFlags) {
  const ApiLock lock;
  // The null component selects the branch that sets the whole word.
  const QZstatus status = callGuarded(kcanUpdateDebugFlagsEx, hwType, hwIndex, nullptr, debugFlags);
  TRACE(QZ_INIT, "qzapi: qzUpdateDebugFlags, kcanUpdateDebugFlags stat: %d\n", status);
  return status;
}

QZstatus qzUpdateDebugFlagsEx(uint32_t hwType, uint32_t hwIndex, const char* logComponent,
                              uint32_t logLevel) {
  const ApiLock lock;
  // A null name is refused here and not passed down, where it would mean the whole word and
  // `logLevel` would replace all the flags.
  const QZstatus status = logComponent != nullptr ? callGuarded(kcanUpdateDebugFlagsEx, hwType,
                                                                hwIndex, logComponent, logLevel)
                                                  : QZ_ERR_WRONG_PARAMETER;
  // Reached for a null name as well, so the name goes through traceable() before it meets %s.
  TRACE(QZ_INIT,
        "qzapi: qzUpdateDebugFlagsEx, kcanUpdateDebugFlags logComponent=%s, logLevel=0x%X,  stat: "
        "%d\n",
        traceable(logComponent), logLevel, status);
  return status;
}

QZstatus qzReadDebugFlagsEx(uint32_t hwType, uint32_t hwIndex, const char* logComponent,
                            uint32_t* logLevel) {
  const ApiLock lock;
  // Null arguments are left to kcanReadDebugFlagsEx, which refuses them.
  return callGuarded(kcanReadDebugFlagsEx, hwType, hwIndex, logComponent, logLevel);
}
