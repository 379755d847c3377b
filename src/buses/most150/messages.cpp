// Sending MOST150 messages, one by one or as a bus load.
#include <cstring>

#include "buses/most150/request.h"

namespace {

constexpr uint32_t MOST150_IOCTL_CTRL_TRANSMIT = 0xC0002060;
constexpr uint32_t MOST150_IOCTL_ASYNC_TRANSMIT = 0xC0002064;
constexpr uint32_t MOST150_IOCTL_ETHERNET_TRANSMIT = 0xC0002068;
constexpr uint32_t MOST150_IOCTL_CTRL_CONFIGURE_BUSLOAD = 0xC00020B0;
constexpr uint32_t MOST150_IOCTL_CTRL_GENERATE_BUSLOAD = 0xC00020B4;
constexpr uint32_t MOST150_IOCTL_ASYNC_CONFIGURE_BUSLOAD = 0xC00020B8;
constexpr uint32_t MOST150_IOCTL_ASYNC_GENERATE_BUSLOAD = 0xC00020BC;

constexpr size_t CTRL_BUSLOAD_SIZE = offsetof(s_qz_most150_ctrl_busload, reserved75);

struct CtrlBusloadPayload {
  uint32_t word8;
  uint8_t busload[CTRL_BUSLOAD_SIZE];
  uint8_t byte87;
};
static_assert(sizeof(CtrlBusloadPayload) == 80);

void traceBusload(const s_qz_most150_busload_pace& pace) {
  TRACE(MOST_BASIC, "  rate=%d counterType=%d counterPos=%d\n", pace.rate, pace.counterType,
        pace.counterPos);
}

QZstatus Most150CoreCtrlTransmit(const MostCall& call, const s_qz_most150_ctrl_message* message) {
  return most150SendRecord(call, MOST150_IOCTL_CTRL_TRANSMIT, message);
}

QZstatus Most150CoreAsyncTransmit(const MostCall& call, const s_qz_most150_async_message* message) {
  return most150SendRecord(call, MOST150_IOCTL_ASYNC_TRANSMIT, message);
}

QZstatus Most150CoreEthernetTransmit(const MostCall& call,
                                     const s_qz_most150_ethernet_message* message) {
  return most150SendRecord(call, MOST150_IOCTL_ETHERNET_TRANSMIT, message);
}

QZstatus Most150CoreCtrlConfigureBusload(const MostCall& call,
                                         const s_qz_most150_ctrl_busload* busload) {
  if (!ioPortIsReady(call.portHandle)) return QZ_ERR_INVALID_PORT;
  if (busload == nullptr) return QZ_ERR_WRONG_PARAMETER;
  CtrlBusloadPayload payload{};
  std::memcpy(payload.busload, busload, sizeof payload.busload);
  return most150Send(call, MOST150_IOCTL_CTRL_CONFIGURE_BUSLOAD, bytesOf(payload));
}

QZstatus Most150CoreCtrlGenerateBusload(const MostCall& call, uint32_t numberCtrlFrames) {
  return most150SendWords(call, MOST150_IOCTL_CTRL_GENERATE_BUSLOAD, {numberCtrlFrames});
}

QZstatus Most150CoreAsyncConfigureBusload(const MostCall& call,
                                          const s_qz_most150_async_busload* busload) {
  return most150SendRecord(call, MOST150_IOCTL_ASYNC_CONFIGURE_BUSLOAD, busload);
}

QZstatus Most150CoreAsyncGenerateBusload(const MostCall& call, uint32_t numberFrames) {
  return most150SendWords(call, MOST150_IOCTL_ASYNC_GENERATE_BUSLOAD, {numberFrames});
}

}  // namespace

QZstatus qzMost150CtrlTransmit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                               const s_qz_most150_ctrl_message* message) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreCtrlTransmit, call, message);
  traceMostCall(status, "qzMost150CtrlTransmit", call, "\n");
  return status;
}

QZstatus qzMost150AsyncTransmit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                const s_qz_most150_async_message* message) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreAsyncTransmit, call, message);
  traceMostCall(status, "qzMost150AsyncTransmit", call, "\n");
  return status;
}

QZstatus qzMost150EthernetTransmit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                   const s_qz_most150_ethernet_message* message) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreEthernetTransmit, call, message);
  traceMostCall(status, "qzMost150EthernetTransmit", call, "\n");
  return status;
}

QZstatus qzMost150CtrlConfigureBusload(uint32_t portHandle, uint64_t accessMask,
                                       uint16_t userHandle,
                                       const s_qz_most150_ctrl_busload* busload) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreCtrlConfigureBusload, call, busload);
  traceMostCall(status, "qzMost150CtrlConfigureBusload", call, "\n");
  if (busload != nullptr) traceBusload(busload->pace);
  return status;
}

QZstatus qzMost150CtrlGenerateBusload(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                      uint32_t numberCtrlFrames) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreCtrlGenerateBusload, call, numberCtrlFrames);
  traceMostCall(status, "qzMost150CtrlGenerateBusload", call, " numberCtrlFrames=%d\n",
                numberCtrlFrames);
  return status;
}

QZstatus qzMost150AsyncConfigureBusload(uint32_t portHandle, uint64_t accessMask,
                                        uint16_t userHandle,
                                        const s_qz_most150_async_busload* busload) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreAsyncConfigureBusload, call, busload);
  traceMostCall(status, "qzMost150AsyncConfigureBusload", call, "\n");
  if (busload != nullptr) traceBusload(busload->pace);
  return status;
}

QZstatus qzMost150AsyncGenerateBusload(uint32_t portHandle, uint64_t accessMask,
                                       uint16_t userHandle, uint32_t numberFrames) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreAsyncGenerateBusload, call, numberFrames);
  traceMostCall(status, "qzMost150AsyncGenerateBusload", call, " numberFrames=%d\n", numberFrames);
  return status;
}
