#include "buses/most150/port_hooks.h"

#include "buses/most/events.h"
#include "buses/most150/events.h"
#include "buses/most150/stream_fifos.h"

namespace {

constexpr uint32_t MOST150_INITIAL_FILTER = 2;
constexpr uint32_t MOST25_INITIAL_FILTER = 1;

QZstatus finalizeMost150(uint32_t portHandle, uint64_t selector) {
  const QZstatus status = Most150CoreFilterEvent({portHandle, selector}, MOST150_INITIAL_FILTER);
  TRACE(QZ_INIT, "Most150 Setup filter: %d\n", status);
  return status == QZ_SUCCESS ? most150ResetStreamRxFifos(portHandle, selector) : status;
}

QZstatus finalizeMost25(uint32_t portHandle, uint64_t selector) {
  const QZstatus status = Most25CoreSetupFilter(portHandle, selector, MOST25_INITIAL_FILTER);
  TRACE(QZ_INIT, "Most25 Setup filter: %d\n", status);
  return status;
}

QZstatus most150close(KCanIoPort& port) {
  most150ClearStreamRxFifos(port.getPortHandle(), port.channelMask());
  return QZ_SUCCESS;
}

}  // namespace

QZstatus mostFinalizeHook(KCanIoPort& port) {
  const KIoPortMost150Specific* part = port.mostPart();
  if (part == nullptr) return QZ_ERROR;
  return part->isMost150() ? finalizeMost150(port.getPortHandle(), port.channelMask())
                           : finalizeMost25(port.getPortHandle(), port.channelMask());
}

void mostCloseHook(KCanIoPort& port) {
  const KIoPortMost150Specific* part = port.mostPart();
  if (part == nullptr || !part->isMost150()) return;
  const QZstatus status = most150close(port);
  TRACE(QZ_INIT, "KCanIoPort::closePort, most150close: PH: %d, stat: %d\n", port.getPortHandle(),
        status);
}
