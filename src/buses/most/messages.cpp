// Sending MOST messages, one by one or as a bus load.
#include "buses/most/request.h"

namespace {

constexpr Most25Operation MOST25_CTRL_TRANSMIT{0x80002840, 15};
constexpr Most25Operation MOST25_ASYNC_TRANSMIT{0x80002844, 16};
constexpr Most25Operation MOST25_CTRL_CONFIGURE_BUSLOAD{0x80002890, 50};
constexpr Most25Operation MOST25_CTRL_GENERATE_BUSLOAD{0x80002898, 51};
constexpr Most25Operation MOST25_ASYNC_CONFIGURE_BUSLOAD{0x80002894, 52};
constexpr Most25Operation MOST25_ASYNC_GENERATE_BUSLOAD{0x8000289C, 53};

template <PlainBlock Busload>
QZstatus configureBusload(const MostCall& call, Most25Operation operation, const Busload* busload) {
  if (busload == nullptr) return QZ_ERR_WRONG_PARAMETER;
  Busload payload = *busload;  // The reply is not for the caller.
  return most25Exchange(call, operation, writableBytesOf(payload));
}

void traceBusloadRun(QZstatus status, const char* name, const MostCall& call, uint32_t frames) {
  TRACE_STATUS(MOST_BASIC, status, "%s portHandle=%d, access=0x%x, numberCtrlFrames: %d\n", name,
               call.portHandle, static_cast<uint32_t>(call.selector), frames);
}

QZstatus Most25CoreCtrlTransmit(const MostCall& call, const s_qz_most_ctrl_message* message) {
  if (message == nullptr) return QZ_ERR_WRONG_PARAMETER;
  return most25Send(call, MOST25_CTRL_TRANSMIT, bytesOf(*message));
}

QZstatus Most25CoreAsyncTransmit(const MostCall& call, const s_qz_most_async_message* message) {
  if (message == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const size_t quadlets = message->quadlets;
  if (quadlets > QZ_MOST_MAX_ASYNC_QUADLETS) return QZ_ERR_WRONG_PARAMETER;
  const size_t size = offsetof(s_qz_most_async_message, data) + quadlets * sizeof(uint32_t);
  return most25Send(call, MOST25_ASYNC_TRANSMIT, bytesOf(*message).first(size));
}

QZstatus Most25CoreCtrlConfigureBusload(const MostCall& call,
                                        const s_qz_most_ctrl_busload* busload) {
  return configureBusload(call, MOST25_CTRL_CONFIGURE_BUSLOAD, busload);
}

QZstatus Most25CoreCtrlGenerateBusload(const MostCall& call, uint32_t numberCtrlFrames) {
  return most25Exchange(call, MOST25_CTRL_GENERATE_BUSLOAD, writableBytesOf(numberCtrlFrames));
}

QZstatus Most25CoreAsyncConfigureBusload(const MostCall& call,
                                         const s_qz_most_async_busload* busload) {
  return configureBusload(call, MOST25_ASYNC_CONFIGURE_BUSLOAD, busload);
}

QZstatus Most25CoreAsyncGenerateBusload(const MostCall& call, uint32_t numberCtrlFrames) {
  return most25Exchange(call, MOST25_ASYNC_GENERATE_BUSLOAD, writableBytesOf(numberCtrlFrames));
}

}  // namespace

QZstatus qzMostCtrlTransmit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            const s_qz_most_ctrl_message* message) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreCtrlTransmit, call, message);
  traceMostCall(status, "qzMostCtrlTransmit", call, "\n");
  return status;
}

QZstatus qzMostAsyncTransmit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             const s_qz_most_async_message* message) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreAsyncTransmit, call, message);
  traceMostCall(status, "qzMostAsyncTransmit", call, "\n");
  return status;
}

QZstatus qzMostCtrlConfigureBusload(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    const s_qz_most_ctrl_busload* busload) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreCtrlConfigureBusload, call, busload);
  traceMostCallBriefly(status, "qzMostCtrlConfigureBusload", call);
  return status;
}

QZstatus qzMostCtrlGenerateBusload(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                   uint32_t numberCtrlFrames) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreCtrlGenerateBusload, call, numberCtrlFrames);
  traceBusloadRun(status, "qzMostCtrlGenerateBusload", call, numberCtrlFrames);
  return status;
}

QZstatus qzMostAsyncConfigureBusload(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     const s_qz_most_async_busload* busload) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreAsyncConfigureBusload, call, busload);
  traceMostCallBriefly(status, "qzMostAsyncConfigureBusload", call);
  return status;
}

QZstatus qzMostAsyncGenerateBusload(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t numberCtrlFrames) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreAsyncGenerateBusload, call, numberCtrlFrames);
  traceBusloadRun(status, "qzMostAsyncGenerateBusload", call, numberCtrlFrames);
  return status;
}
