#include "ports/clocks/timer.h"

#include <algorithm>

#include "core/export_frame.h"

namespace {

// 0 stops the timer, so no other rate may be rounded down to it.
uint32_t atLeastOneUnit(uint32_t rate) { return rate != 0 ? std::max(rate, TIMER_RATE_UNIT) : 0; }

uint32_t kcanChooseTimerChannel(KCanIoPort& port, uint64_t selector) {
  TimerChoice choice;
  uint32_t chosen = NO_CHANNEL;
  for (const auto [index, channel] : port.select(port.resolveSelector(selector))) {
    if (choice.offer(index, channel)) chosen = index;
  }
  return chosen;
}

}  // namespace

QZstatus kcanSetTimerRate(KCanIoPort& port, uint32_t rate) {
  if (port.timerChannel() == NO_CHANNEL) return QZ_ERROR;
  return canio_set_timer_rate(port.channel(port.timerChannel()).handle,
                              atLeastOneUnit(rate) / TIMER_RATE_UNIT);
}

QZstatus kcanSetTimerRateAndChannel(KCanIoPort& port, uint64_t* selector, uint32_t* rate) {
  if (selector == nullptr || rate == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const uint32_t chosen = kcanChooseTimerChannel(port, *selector);
  if (chosen == NO_CHANNEL) return QZ_ERR_HW_NOT_READY;
  port.setTimerChannel(chosen);
  *selector = port.indexToSelector(chosen);

  const QZstatus status = canio_set_timer_rate_and_channel(port.channel(chosen).handle, *rate);
  if (status != QZ_ERR_NOT_IMPLEMENTED) return status;
  // An older driver, which only has the coarse timer.
  *rate = atLeastOneUnit(*rate);
  return kcanSetTimerRate(port, *rate);
}

QZstatus qzSetTimerRate(uint32_t portHandle, uint32_t timerRate) {
  const ApiLock lock;
  const QZstatus status =
      callDriverInterface(portHandle, &KCommonDriverInterface::setTimerRate, timerRate);
  TRACE(QZ_INIT, "qzapi: qzSetTimerRate PH: %d stat: %d rate=%d\n", portHandle, status, timerRate);
  return status;
}

QZstatus qzSetTimerRateAndChannel(uint32_t portHandle, uint64_t* selector, uint32_t* timerRate) {
  const ApiLock lock;
  const QZstatus status = callDriverInterface(
      portHandle, &KCommonDriverInterface::setTimerRateAndChannel, selector, timerRate);
  TRACE(QZ_INIT,
        "qzapi: qzSetTimerRateAndChannel PH: %d stat: %d timerChannel (OUT): 0x%" PRIx64
        ", rate=%d\n",
        portHandle, status, traceable(selector), traceable(timerRate));
  return status;
}
