// Who synchronises the devices' clocks: one switch for this process, one for the whole computer.
#include "core/export_frame.h"
#include "core/registry/registry.h"
#include "kqzapi/device_services.h"

namespace {

QZstatus kcanSetGlobalTimeSync(uint32_t mode, uint32_t* previous) {
  KCanioRegistry registry;
  uint32_t enabled = 0;
  if (!registry.readOptionDword("EnableTimeSync", 0, &enabled)) return QZ_ERROR;
  if (previous != nullptr)
    *previous = enabled != 0 ? QZ_GLOBAL_TIME_SYNC_ON : QZ_GLOBAL_TIME_SYNC_OFF;
  if (mode == QZ_TIME_SYNC_QUERY) return QZ_SUCCESS;
  if (mode != QZ_GLOBAL_TIME_SYNC_ON && mode != QZ_GLOBAL_TIME_SYNC_OFF)
    return QZ_ERR_WRONG_PARAMETER;
  return registry.writeDword(mode == QZ_GLOBAL_TIME_SYNC_ON ? 1 : 0) ? QZ_SUCCESS : QZ_ERROR;
}

}  // namespace

QZstatus qzSetGlobalTimeSync(uint32_t mode, uint32_t* previous) {
  const ApiLock lock;
  return callGuarded(kcanSetGlobalTimeSync, mode, previous);
}
