#include "buses/most/events.h"

#include "buses/most/request.h"

namespace {

constexpr Most25Operation MOST25_SWITCH_EVENT_SOURCES{0x80002810, 4};
constexpr Most25Operation MOST25_CTRL_RX_BUFFER{0x80002884, 46};

constexpr uint32_t MOST25_IOCTL_SETUP_FILTER = 0x800028A4;

// The one request without a header.
struct FilterRequest {
  uint32_t value;
  uint8_t bytes4[28];
};
static_assert(sizeof(FilterRequest) == 32);

QZstatus Most25CoreSwitchEventSources(const MostCall& call, uint16_t sourceMask) {
  return most25SendWords(call, MOST25_SWITCH_EVENT_SOURCES,
                         {UINT32_MAX, uint32_t{sourceMask} << 16});
}

QZstatus Most25CoreCtrlRxBuffer(const MostCall& call, uint16_t bufferMode) {
  return most25SendWords(call, MOST25_CTRL_RX_BUFFER, {bufferMode});
}

}  // namespace

QZstatus Most25CoreSetupFilter(uint32_t portHandle, uint64_t selector, uint32_t value) {
  return sendToChannels(portHandle, selector, MOST25_IOCTL_SETUP_FILTER, FilterRequest{value, {}});
}

QZstatus qzMostSwitchEventSources(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                  uint16_t sourceMask) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSwitchEventSources, call, sourceMask);
  traceMostCall(status, "qzMostSwitchEventSources", call, " sourceMask=0x%x\n", sourceMask);
  return status;
}

QZstatus qzMostCtrlRxBuffer(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            uint16_t bufferMode) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreCtrlRxBuffer, call, bufferMode);
  traceMostCall(status, "qzMostCtrlRxBuffer", call, " bufferMode=0x%x\n", bufferMode);
  return status;
}

QZstatus qzMostReceive(uint32_t portHandle, s_qz_most_event* event) {
  return receiveMostEvent("qzMostReceive", portHandle, event);
}
