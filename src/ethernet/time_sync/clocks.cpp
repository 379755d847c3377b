// The exports of clock ports, and the notification of changes in time synchronisation.
#include "core/export_frame.h"
#include "ethernet/network_ports/notification.h"
#include "ethernet/time_sync/clock_port.h"
#include "ports/port_table.h"

namespace {

// Null means that the handle does not lead to a clock port. Callers must test for it before using
// the result.
KTssClockIoPort* clockPortGet(uint32_t clockHandle) {
  return portAs<KTssClockIoPort>(ioPortGet(clockHandle));
}

// Checks the arguments, then builds a port, connects it and opens it on the domain. Only when all
// of that has worked is the port kept and its handle given out.
QZstatus tsCoreCreateClock(uint32_t& clockHandle, const char* domainName, uint32_t clockType,
                           uint32_t apiVersion) {
  // Set before anything can fail, so that on an error the caller holds no handle that looks
  // usable.
  clockHandle = QZ_INVALID_PORT_HANDLE;
  if (domainName == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (clockType != QZ_TS_CLOCK_TYPE) return QZ_ERR_TS_WRONG_CLOCK_TYPE;
  if (apiVersion != QZ_TS_API_VERSION) return QZ_ERR_TS_WRONG_API_VERSION;

  // The non-throwing new gives null when memory runs out, which can then be answered with a status
  // of its own.
  std::unique_ptr<KTssClockIoPort> built(new (std::nothrow) KTssClockIoPort);
  if (!built) return QZ_ERR_NO_RESOURCES;
  NewPort port(std::move(built));
  QZstatus status = port ? port->connect() : QZ_ERROR;
  // Only after a successful connect(), since opening uses the driver object found there.
  if (status == QZ_SUCCESS) status = port->openOnDomain(domainName);
  // Without keep() the port stays with the local NewPort and the handle stays invalid.
  if (status == QZ_SUCCESS) clockHandle = port.keep();
  return status;
}

// The kind of port is checked first, so that this call cannot close a port that is not a clock.
QZstatus tsCoreDestroyClock(uint32_t clockHandle) {
  return clockPortGet(clockHandle) != nullptr ? ioPortClose(clockHandle) : QZ_ERR_INVALID_PORT;
}

QZstatus tsCoreGetCurrentTime(uint32_t clockHandle, uint64_t& refTime, uint64_t& slaveTime) {
  const KTssClockIoPort* port = clockPortGet(clockHandle);
  return port != nullptr ? port->getCurrentTime(refTime, slaveTime) : QZ_ERR_INVALID_PORT;
}

QZstatus tsCoreGetDomainTime(uint32_t clockHandle, s_qz_ts_domain_time& domainTime,
                             uint64_t& slaveTime) {
  const KTssClockIoPort* port = clockPortGet(clockHandle);
  return port != nullptr ? port->getDomainTime(domainTime, slaveTime) : QZ_ERR_INVALID_PORT;
}

QZstatus tsCoreSetHwSyncClockConfiguration(uint32_t clockHandle,
                                           const s_qz_ts_hw_sync_config* config) {
  KTssClockIoPort* port = clockPortGet(clockHandle);
  // The handle is judged before the configuration: a wrong handle together with a null
  // configuration gives QZ_ERR_INVALID_PORT.
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  return config != nullptr ? port->setHwSyncClockConfiguration(*config) : QZ_ERR_WRONG_PARAMETER;
}

// Its failures are traced whatever the categories say.
QZstatus tsRestartPtpClient() {
  // The restart request needs a port that is open on a domain, so a clock on the default domain is
  // created just for this call and destroyed afterwards.
  uint32_t clockHandle = QZ_INVALID_PORT_HANDLE;
  QZstatus status =
      tsCoreCreateClock(clockHandle, QZ_TS_DEFAULT_DOMAIN, QZ_TS_CLOCK_TYPE, QZ_TS_API_VERSION);
  // If the creation failed, the handle is still QZ_INVALID_PORT_HANDLE. The lookup is relied on to
  // give null for it, and the status returned below is then that of the creation.
  const KTssClockIoPort* port = clockPortGet(clockHandle);
  if (port == nullptr) {
    debugPrint("tsRestartPtpClient: failed to open clock, error: %d\n", status);
    return status;
  }
  status = port->restartPtpClient();
  // Done whether or not the restart worked, so that the temporary port is not left open. Its own
  // status is dropped in favour of the restart's.
  tsCoreDestroyClock(clockHandle);
  if (status != QZ_SUCCESS)
    debugPrint("tsRestartPtpClient: failed to restart ptp client, error: %d\n", status);
  return status;
}

}  // namespace

QZstatus qzTsCreateClock(uint32_t* clockHandle, const char* domainName, uint32_t clockType,
                         uint32_t apiVersion) {
  // Has to be checked here and not in the core function, because the pointer is dereferenced to
  // make the call.
  if (clockHandle == nullptr) return QZ_ERR_WRONG_PARAMETER;
  // Held until the function returns, so it covers the trace as well as the work.
  const ApiLock lock;
  const QZstatus status =
      callGuarded(tsCoreCreateClock, *clockHandle, domainName, clockType, apiVersion);
  // The trace also runs after the core has refused a null name, so the name goes through
  // traceable() and not straight to %s.
  TRACE(TIME_SYNC, "qzTsCreateClock, domain=%s clkType=%d apiVersion=%d clockHandle=%d status=%d\n",
        traceable(domainName), clockType, apiVersion, *clockHandle, status);
  return status;
}

QZstatus qzTsDestroyClock(uint32_t clockHandle) {
  const ApiLock lock;
  const QZstatus status = callGuarded(tsCoreDestroyClock, clockHandle);
  TRACE(TIME_SYNC, "qzTsDestroyClock, clockHandle=%d status=%d\n", clockHandle, status);
  return status;
}

QZstatus qzTsGetCurrentTime(uint32_t clockHandle, uint64_t* refTime, uint64_t* slaveTime) {
  // A null output is refused before the lock is taken, and leaves no trace.
  if (refTime == nullptr || slaveTime == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  const QZstatus status = callGuarded(tsCoreGetCurrentTime, clockHandle, *refTime, *slaveTime);
  TRACE(TIME_SYNC,
        "qzTsGetCurrentTime, clockHandle=%d refTime=%" PRIu64 " slaveTime=%" PRIu64 " status=%d\n",
        clockHandle, *refTime, *slaveTime, status);
  return status;
}

QZstatus qzTsGetDomainTime(uint32_t clockHandle, s_qz_ts_domain_time* domainTime,
                           uint64_t* slaveTime) {
  if (domainTime == nullptr || slaveTime == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  // When the driver request fails, the domain time comes back empty, because the port clears it
  // first. With an invalid handle it is not touched.
  const QZstatus status = callGuarded(tsCoreGetDomainTime, clockHandle, *domainTime, *slaveTime);
  TRACE(TIME_SYNC,
        "qzTsGetDomainTime, clockHandle=%d domainTime=%" PRIu64 " slaveTime=%" PRIu64
        " status=%d\n",
        clockHandle, domainTime->domainTime, *slaveTime, status);
  return status;
}

QZstatus qzTsSetHwSyncClockConfiguration(uint32_t clockHandle,
                                         const s_qz_ts_hw_sync_config* config) {
  const ApiLock lock;
  // The configuration is handed on as a pointer, so a null one is refused inside the core function
  // and that refusal is traced too.
  const QZstatus status = callGuarded(tsCoreSetHwSyncClockConfiguration, clockHandle, config);
  TRACE(TIME_SYNC, "qzTsSetHwSyncClockConfiguration, clockHandle=%d status=%d\n", clockHandle,
        status);
  return status;
}

QZstatus qzTsRestartPtpClient() {
  const ApiLock lock;
  const QZstatus status = callGuarded(tsRestartPtpClient);
  TRACE(TIME_SYNC, "qzTsRestartPtpClient, status=%d\n", status);
  return status;
}

QZstatus qzTsSetNotification(uint32_t portHandle, uint32_t networkHandle, QZhandle* event) {
  const ApiLock lock;
  // The core function takes the network handle first and the port handle second, the reverse of
  // this export. Both are plain integers, so the compiler would not notice a swap.
  const QZstatus status =
      callGuarded(ethCoreNetTsSetNotification, networkHandle, portHandle, event);
  TRACE(TIME_SYNC, "qzTsSetNotification result %d(%s)\n", status, qzGetErrorString(status));
  return status;
}
