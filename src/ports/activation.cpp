#include "ports/activation.h"

#include "core/export_frame.h"
#include "core/lookup_table.h"
#include "ports/can/acceptance.h"
#include "ports/channel_port/senders.h"
#include "ports/clocks/reset_clock.h"
#include "ports/receive/queue_control.h"

namespace {

bool canBeActivated(uint32_t busType) {
  return isOneOf(busType, {QZ_BUS_CAN, QZ_BUS_LIN, QZ_BUS_FLEXRAY, QZ_BUS_MOST, QZ_BUS_DAIO,
                           QZ_BUS_KEY_PAD, QZ_BUS_KLINE, QZ_BUS_ETHERNET, QZ_BUS_ARINC429,
                           QZ_BUS_GNSS, QZ_BUS_W11P, QZ_BUS_SENT});
}

QZstatus activateOne(PortChannel& channel, uint32_t busType, uint32_t flags) {
  const QZstatus status = canio_activate_channel(channel.handle, busType);
  if (status == QZ_SUCCESS) {
    channel.activated = true;
  } else {
    const bool maySkip = (flags & QZ_ACTIVATE_SKIP_OFFLINE) != 0 && busType != QZ_BUS_MOST;
    const bool isOffline = status == QZ_ERR_PORT_IS_OFFLINE || channel.transceiverType == 0;
    if (!maySkip || !isOffline) return status;
  }
  channel.inActiveSelection = true;
  return QZ_SUCCESS;
}

QZstatus deactivateOne(PortChannel& channel) {
  channel.activated = false;
  return canio_deactivate_channel(channel.handle);
}

QZstatus kcanDeactivateChannel(uint32_t portHandle, uint64_t selector) {
  return forAllSelectedChannels(canIoPortGetReady(portHandle), selector, deactivateOne);
}

QZstatus prepareAndActivate(uint32_t portHandle, uint64_t selector, uint32_t busType,
                            uint32_t flags) {
  if (const auto hook = ioPortGetHooks(portHandle).activate) return hook(portHandle, selector);

  if ((flags & QZ_ACTIVATE_RESET_CLOCK) != 0) {
    if (const QZstatus status = kcanResetClock(portHandle); status != QZ_SUCCESS) return status;
  }
  if ((flags & QZ_ACTIVATE_KEEP_QUEUE) == 0) {
    if (const QZstatus status = kcanFlushReceiveQueue(portHandle); status != QZ_SUCCESS)
      return status;
  }
  uint64_t activated = selector;
  const QZstatus status = kcanActivateChannel(portHandle, activated, busType, flags);
  return activated == selector ? status : QZ_ERR_INVALID_ACCESS;
}

}  // namespace

QZstatus kcanActivateChannel(uint32_t portHandle, uint64_t& selector, uint32_t busType,
                             uint32_t flags) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  if (port->checkSelector(selector) != QZ_SUCCESS) return QZ_ERR_WRONG_PARAMETER;
  if (!canBeActivated(busType)) return QZ_ERR_NOT_IMPLEMENTED;
  if (busType == QZ_BUS_DAIO) {
    const QZstatus status = kcanSetChannelAcceptance(portHandle, selector, ALL_STANDARD_IDS);
    if (status != QZ_SUCCESS) return status;
  }

  for (const auto [index, channel] : port->allChannels()) channel.inActiveSelection = false;
  const QZstatus status = forSelectedChannels(
      port, selector, [&](PortChannel& channel) { return activateOne(channel, busType, flags); });
  if (status != QZ_SUCCESS) {
    for (const auto [index, channel] : port->select(selector)) {
      if (channel.inActiveSelection) deactivateOne(channel);
    }
  }
  selector = port->activeSelector(selector);
  return status;
}

QZstatus qzActivateChannel(uint32_t portHandle, uint64_t selector, uint32_t busType,
                           uint32_t flags) {
  const ApiLock lock;
  if ((ioPortGetBusType(portHandle) & ~uint64_t{QZ_BUS_FLAG_RAW}) != busType)
    return QZ_ERR_INVALID_ACCESS;
  const QZstatus status = callGuarded(prepareAndActivate, portHandle, selector, busType, flags);
  TRACE(QZ_INIT, "qzapi: qzActivateChannel, PH: %d, ACCESS: 0x%" PRIx64 ", stat: %d\n", portHandle,
        selector, status);
  return status;
}

QZstatus qzDeactivateChannel(uint32_t portHandle, uint64_t selector) {
  if (portHandle >= PORT_COUNT) {
    TRACE(QZ_INIT, "qzapi: qzDeactivateChannel, invalid PH: %d\n", portHandle);
    return QZ_ERR_WRONG_PARAMETER;
  }
  const ApiLock lock;
  if (const auto hook = ioPortGetHooks(portHandle).deactivate)
    return callGuarded(hook, portHandle, selector);
  const QZstatus status = callGuarded(kcanDeactivateChannel, portHandle, selector);
  TRACE(QZ_INIT, "qzapi: qzDeactivateChannel, PH: %d, CM: 0x%" PRIx64 ", stat: %d\n", portHandle,
        selector, status);
  return status;
}
