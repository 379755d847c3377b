#include "ports/receive/queue_control.h"

#include "core/export_frame.h"
#include "ports/channel_port/can_io_port.h"

namespace {

QZstatus kcanGetReceiveQueueLevel(uint32_t portHandle, uint32_t* level) {
  constexpr uint32_t DRIVER_CANNOT_TELL = 0xFFFFFFFF;
  const KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERROR;

  const auto [ring, fifo] = ioPortGetRxContext(portHandle);
  if (ring != nullptr && ring->kind == RX_QUEUE_KIND) {
    *level = rxQueueLevel(*ring);
  } else if (fifo != nullptr && fifo->kind == FIFO_KIND) {
    *level = c_fifo_level(*fifo);
  } else if (canio_get_rx_queue_level(port->getReceiveHandle(), *level) != QZ_SUCCESS ||
             *level == DRIVER_CANNOT_TELL) {
    return QZ_ERROR;
  }
  return QZ_SUCCESS;
}

}  // namespace

QZstatus kcanFlushReceiveQueue(uint32_t portHandle) {
  const KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;

  const RxGuard guard(portHandle);
  if (c_fifo* fifo = ioPortGetRxContext(portHandle).fifo) {
    c_fifo_flush(*fifo);
    return QZ_SUCCESS;
  }
  const QZstatus status = canio_flush_rx_queue(port->getReceiveHandle());
  return status == QZ_SUCCESS && port->hooks().flush != nullptr ? port->hooks().flush(portHandle)
                                                                : status;
}

QZstatus qzGetReceiveQueueLevel(uint32_t portHandle, uint32_t* level) {
  if (level == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  const auto hook = ioPortGetHooks(portHandle).level;
  const QZstatus status =
      callGuarded(hook != nullptr ? hook : kcanGetReceiveQueueLevel, portHandle, level);
  if (status != QZ_SUCCESS) *level = 0;
  TRACE(QZ_INIT, "qzapi: qzGetReceiveQueueLevel, PH: %d, stat: %d\n", portHandle, status);
  return status;
}

QZstatus qzFlushReceiveQueue(uint32_t portHandle) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanFlushReceiveQueue, portHandle);
  TRACE(QZ_INIT, "qzapi: qzFlushReceiveQueue, PH: %d, stat: %d\n", portHandle, status);
  return status;
}
