// Who synchronises the devices' clocks: one switch for this process, one for the whole computer.
#include "core/export_frame.h"
#include "core/registry/registry.h"
#include "core/settings.h"
#include "kqzapi/device_services.h"
#include "ports/port_table.h"

namespace {

// Passes the new setting to the ports that are open now. Slots without a ready port, or with one
// that is not opened, are skipped.
void tellOpenPorts(bool on) {
  for (uint32_t portHandle = 0; portHandle < PORT_COUNT; ++portHandle) {
    KIoPort* port = ioPortGetReady(portHandle);
    if (port != nullptr && port->isOpened()) port->driverInterface().setApplicationTimeSync(on);
  }
}

QZstatus kcanSetApplicationTimeSync(uint32_t mode, uint32_t* previous) {
  // A reference to the library's own setting, so the assignment further down changes it for the
  // whole process.
  bool& isOn = librarySettings().applicationTimeSync;
  const uint32_t current = isOn ? QZ_APPLICATION_TIME_SYNC_ON : QZ_APPLICATION_TIME_SYNC_OFF;
  // Written before the mode is checked, so the caller learns the old state even when the mode is
  // then refused.
  if (previous != nullptr) *previous = current;
  // Asking for the state that already holds ends here, and no port is told again.
  if (mode == QZ_TIME_SYNC_QUERY || mode == current) return QZ_SUCCESS;
  if (mode != QZ_APPLICATION_TIME_SYNC_ON && mode != QZ_APPLICATION_TIME_SYNC_OFF)
    return QZ_ERR_WRONG_PARAMETER;
  isOn = mode == QZ_APPLICATION_TIME_SYNC_ON;
  tellOpenPorts(isOn);
  return QZ_SUCCESS;
}

QZstatus kcanSetGlobalTimeSync(uint32_t mode, uint32_t* previous) {
  KCanioRegistry registry;
  uint32_t enabled = 0;
  if (!registry.readOptionDword("EnableTimeSync", 0, &enabled)) return QZ_ERROR;
  if (previous != nullptr)
    *previous = enabled != 0 ? QZ_GLOBAL_TIME_SYNC_ON : QZ_GLOBAL_TIME_SYNC_OFF;
  if (mode == QZ_TIME_SYNC_QUERY) return QZ_SUCCESS;
  if (mode != QZ_GLOBAL_TIME_SYNC_ON && mode != QZ_GLOBAL_TIME_SYNC_OFF)
    return QZ_ERR_WRONG_PARAMETER;
  // writeDword is given no name. It relies on the registry object that has just read the option,
  // so both calls must stay on the same object and in this order.
  return registry.writeDword(mode == QZ_GLOBAL_TIME_SYNC_ON ? 1 : 0) ? QZ_SUCCESS : QZ_ERROR;
}

}  // namespace

QZstatus qzSetApplicationTimeSync(uint32_t mode, uint32_t* previous) {
  const ApiLock lock;
  return callGuarded(kcanSetApplicationTimeSync, mode, previous);
}

QZstatus qzSetGlobalTimeSync(uint32_t mode, uint32_t* previous) {
  const ApiLock lock;
  return callGuarded(kcanSetGlobalTimeSync, mode, previous);
}
