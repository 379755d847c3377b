// The driver interface of a port of channels.
#include "ports/channel_port/can_io_port.h"
#include "ports/clocks/reset_clock.h"
#include "ports/clocks/sync.h"
#include "ports/clocks/timer.h"
#include "ports/receive/notification.h"

QZstatus KCanIoCommonDriverIf::setTimerRate(uint32_t rate) { return kcanSetTimerRate(port_, rate); }

QZstatus KCanIoCommonDriverIf::setTimerRateAndChannel(uint64_t* selector, uint32_t* rate) {
  return kcanSetTimerRateAndChannel(port_, selector, rate);
}

QZstatus KCanIoCommonDriverIf::ResetClock() { return kcanResetClock(port_.getPortHandle()); }

QZstatus KCanIoCommonDriverIf::collectResetClocks(ResetClockMap& clocks) {
  return kcanCollectResetClocks(port_, clocks);
}

QZstatus KCanIoCommonDriverIf::generateSyncPulse(uint64_t selector) {
  return kcanGenerateSyncPulse(port_, selector);
}

QZstatus KCanIoCommonDriverIf::setNotification(QZhandle* event, uint32_t queueLevel) {
  return qzCoreSetNotification(port_.getPortHandle(), *event, queueLevel);
}

QZstatus KCanIoCommonDriverIf::setNotificationHandle(QZhandle* event, uint32_t queueLevel) {
  // A bus that notifies the application itself needs the driver's event for its own use.
  if (port_.hooks().notification != nullptr) return QZ_ERR_NOT_IMPLEMENTED;
  return kcanSetNotification(port_.getPortHandle(), fromPublicHandle(*event), queueLevel);
}

void KCanIoCommonDriverIf::setApplicationTimeSync(bool on) {
  for (const auto [index, channel] : port_.allChannels()) canio_set_port_option(channel.handle, on);
}

KCommonDriverInterface::CloseFunction KCanIoCommonDriverIf::getCloseFunction() const {
  return KCanIoPort::closePort;
}
