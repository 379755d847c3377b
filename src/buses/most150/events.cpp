#include "buses/most150/events.h"

#include "buses/most150/request.h"

namespace {

constexpr uint32_t MOST150_IOCTL_SWITCH_EVENT_SOURCES = 0xC0002004;
constexpr uint32_t MOST150_IOCTL_FILTER_EVENT = 0xC00020C4;
constexpr uint32_t MOST150_IOCTL_CONFIGURE_RX_BUFFER = 0xC00020AC;
constexpr uint32_t MOST150_IOCTL_CTRL_BUS_STATISTIC = 0xC00020C8;

QZstatus Most150CoreSwitchEventSources(const MostCall& call, uint32_t sourceMask) {
  return most150SendWords(call, MOST150_IOCTL_SWITCH_EVENT_SOURCES, {sourceMask});
}

QZstatus Most150CoreConfigureRxBuffer(const MostCall& call, uint32_t bufferType,
                                      uint32_t bufferMode) {
  return most150SendWords(call, MOST150_IOCTL_CONFIGURE_RX_BUFFER, {bufferType, bufferMode});
}

QZstatus Most150CoreCtrlBusStatistic(const MostCall& call, uint32_t cycleTimeMs) {
  return most150SendWords(call, MOST150_IOCTL_CTRL_BUS_STATISTIC, {cycleTimeMs});
}

}  // namespace

QZstatus Most150CoreFilterEvent(const MostCall& call, uint32_t filterEvent) {
  return most150SendWords(call, MOST150_IOCTL_FILTER_EVENT, {filterEvent});
}

QZstatus qzMost150SwitchEventSources(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     uint32_t sourceMask) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSwitchEventSources, call, sourceMask);
  traceMostCall(status, "qzMost150SwitchEventSources", call, " sourceMask=0x%x\n", sourceMask);
  return status;
}

QZstatus qzMost150FilterEvent(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                              uint32_t filterEvent) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreFilterEvent, call, filterEvent);
  traceMostCall(status, "qzMost150FilterEvent", call, " filterEvent=0x%x\n", filterEvent);
  return status;
}

QZstatus qzMost150ConfigureRxBuffer(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t bufferType, uint32_t bufferMode) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreConfigureRxBuffer, call, bufferType, bufferMode);
  traceMostCall(status, "qzMost150ConfigureRxBuffer", call, " bufferType=0x%x bufferMode=0x%x\n",
                bufferType, bufferMode);
  return status;
}

QZstatus qzMost150CtrlBusStatistic(uint32_t portHandle, uint64_t accessMask, uint32_t cycleTimeMs) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask};
  const QZstatus status = callGuarded(Most150CoreCtrlBusStatistic, call, cycleTimeMs);
  TRACE_STATUS(MOST_BASIC, status,
               "qzMost150CtrlBusStatistic port=%d access=0x%" PRIx64 " cycleTimeMs=%dms\n",
               portHandle, accessMask, cycleTimeMs);
  return status;
}

QZstatus qzMost150Receive(uint32_t portHandle, s_qz_most150_event* event) {
  return receiveMostEvent("qzMost150Receive", portHandle, event);
}
