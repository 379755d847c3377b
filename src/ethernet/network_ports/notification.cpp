#include "ethernet/network_ports/notification.h"

#include "core/export_frame.h"
#include "ethernet/export_trace.h"
#include "ethernet/network_ports/network_port.h"
#include "kqzapi/network.h"
#include "ports/status_port.h"

namespace {

QZstatus ethCoreNetSetNotification(uint32_t handle, QZhandle* event, uint32_t queueLevel) {
  if (handle == QZ_NET_INVALID_HANDLE) return QZ_ERR_INVALID_HANDLE;
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  KNetPort* port = ethCoreGetQueuePort(handle);
  if (port == nullptr) return QZ_ERR_INVALID_HANDLE;
  return port->notificationEvent().provide(
      *event, [&] { return port->driverInterface().setNotification(event, queueLevel); });
}

}  // namespace

QZstatus ethCoreNetTsSetNotification(uint32_t networkHandle, uint32_t portHandle, QZhandle* event) {
  if (networkHandle != QZ_NET_INVALID_HANDLE) return QZ_ERR_NOT_IMPLEMENTED;
  auto* port = portAs<KStatusIoPort>(ioPortGetReady(portHandle));
  return port != nullptr ? port->statusIoPortCreateNotificationEvent(event) : QZ_ERR_INVALID_PORT;
}

QZstatus qzNetSetNotification(uint32_t handle, QZhandle* event, uint32_t queueLevel) {
  const ApiLock lock;
  return traceStatusName(callGuarded(ethCoreNetSetNotification, handle, event, queueLevel));
}

QZstatus qzNetTsSetNotification(uint32_t portHandle, uint32_t networkHandle, QZhandle* event) {
  const ApiLock lock;
  return traceStatusName(
      callGuarded(ethCoreNetTsSetNotification, networkHandle, portHandle, event));
}
