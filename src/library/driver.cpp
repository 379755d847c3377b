// The exports that start and end the use of the library.
#include "kqzapi/driver.h"

#include "core/discovery/discovery.h"
#include "core/export_frame.h"
#include "ethernet/default_config/store.h"
#include "ethernet/networks/network_list.h"

namespace {

// Finding nothing is not a failure, so no step's result counts.
QZstatus qzCoreOpenDriver() {
  canio_build_channel_list();
  ethDefaultConfigInit();
  buildNetworkList();
  return QZ_SUCCESS;
}

}  // namespace

QZstatus qzOpenDriver() {
  const ApiLock lock;
  const QZstatus status = callGuarded(qzCoreOpenDriver);
  TRACE(QZ_INIT, "qzapi: qzOpenDriver, stat: %d\n", status);
  return status;
}

QZstatus qzCloseDriver() {
  const ApiLock lock;
  TRACE(QZ_INIT, "qzapi: qzCloseDriver\n");
  return QZ_SUCCESS;
}

QZstatus qzSetApplicationInfo() { return QZ_ERR_NOT_IMPLEMENTED; }

QZstatus qzGetDeviceConfiguration(uint32_t /*device*/, uint32_t /*length*/,
                                  uint8_t* /*configuration*/) {
  return QZ_SUCCESS;
}

QZstatus qzGetDeviceConfigurationLength(uint32_t /*device*/, uint32_t* /*length*/) {
  return QZ_SUCCESS;
}

QZstatus qzSetDeviceConfiguration(uint32_t /*device*/, uint32_t /*length*/,
                                  uint8_t* /*configuration*/) {
  return QZ_SUCCESS;
}
