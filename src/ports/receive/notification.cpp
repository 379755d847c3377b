#include "ports/receive/notification.h"

#include "core/export_frame.h"
#include "ports/channel_port/can_io_port.h"

namespace {

int traceableHandle(QZhandle handle) { return static_cast<int>(fromPublicHandle(handle)); }

}  // namespace

QZstatus kcanSetNotification(uint32_t portHandle, platform::Handle event, uint32_t queueLevel) {
  const KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  return canio_set_notification_event(port->getReceiveHandle(), event, queueLevel);
}

QZstatus qzCoreSetNotification(uint32_t portHandle, QZhandle& event, uint32_t queueLevel) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;

  const auto handToDriver = [&] {
    return kcanSetNotification(portHandle, fromPublicHandle(event), queueLevel);
  };
  const auto hook = port->hooks().notification;
  const QZstatus status = hook != nullptr ? hook(portHandle, &event)
                                          : port->notificationEvent().provide(event, handToDriver);
  TRACE(QZ_INIT, "qzSetNotification, PH: %d, handle: %d, stat: %d\n", portHandle,
        traceableHandle(event), status);
  return status;
}

QZstatus qzSetNotification(uint32_t portHandle, QZhandle* event, uint32_t queueLevel) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(qzCoreSetNotification, portHandle, *event, queueLevel);
}

QZstatus qzSetNotificationHandle(uint32_t portHandle, QZhandle* event, uint32_t queueLevel) {
  if (event == nullptr) {
    TRACE(QZ_INIT, "qzapi: qzSetNotificationHandle, Illegal value for 'handle'!\n");
    return QZ_ERR_WRONG_PARAMETER;
  }
  const ApiLock lock;
  const QZstatus status = callDriverInterface(
      portHandle, &KCommonDriverInterface::setNotificationHandle, event, queueLevel);
  TRACE(QZ_INIT, "qzapi: qzSetNotificationHandle, PH: %d, handle: %d, stat: %d\n", portHandle,
        traceableHandle(*event), status);
  return status;
}
