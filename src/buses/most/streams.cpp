// MOST streams and their buffers. Every request is for exactly one channel.
#include "buses/most/request.h"

namespace {

constexpr Most25Operation MOST25_STREAM_OPEN{0x800028AC, 56};
constexpr Most25Operation MOST25_STREAM_CLOSE{0x800028B0, 57};
constexpr Most25Operation MOST25_STREAM_START{0x800028B4, 58};
constexpr Most25Operation MOST25_STREAM_STOP{0x800028B8, 59};
constexpr Most25Operation MOST25_STREAM_GET_INFO{0x800028C8, 63};
constexpr Most25Operation MOST25_STREAM_BUFFER_ALLOCATE{0x800028BC, 60};
constexpr Most25Operation MOST25_STREAM_BUFFER_SET_NEXT{0x800028C4, 62};
constexpr Most25Operation MOST25_STREAM_BUFFER_CLEAR_ALL{0x800028CC, 66};
constexpr Most25Operation MOST25_STREAM_BUFFER_DEALLOCATE_ALL{0x800028C0, 61};

struct StreamStartPayload {
  uint32_t streamHandle;
  uint8_t bytes16[8];
  s_qz_most_stream_start start;
};
static_assert(sizeof(StreamStartPayload) == 72);

#pragma pack(push, 4)
struct StreamBufferPayload {
  uint32_t streamHandle;
  uint64_t buffer;
  uint32_t size;
};
#pragma pack(pop)
static_assert(sizeof(StreamBufferPayload) == 16);

QZstatus sendStreamHandle(const MostCall& call, Most25Operation operation, uint32_t streamHandle) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  return most25SendWords(call, operation, {streamHandle});
}

QZstatus Most25CoreStreamOpen(const MostCall& call, const s_qz_most_stream_open* stream) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  if (stream == nullptr || stream->streamHandle == nullptr) return QZ_ERR_WRONG_PARAMETER;
  MostStreamOpenPayload payload(*stream);
  const QZstatus status = most25Exchange(call, MOST25_STREAM_OPEN, writableBytesOf(payload));
  *stream->streamHandle = payload.streamHandle;
  return status;
}

QZstatus Most25CoreStreamClose(const MostCall& call, uint32_t streamHandle) {
  return sendStreamHandle(call, MOST25_STREAM_CLOSE, streamHandle);
}

QZstatus Most25CoreStreamStart(const MostCall& call, uint32_t streamHandle,
                               const s_qz_most_stream_start* start) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  if (start == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const StreamStartPayload payload{streamHandle, {}, *start};
  return most25Send(call, MOST25_STREAM_START, bytesOf(payload));
}

QZstatus Most25CoreStreamStop(const MostCall& call, uint32_t streamHandle) {
  return sendStreamHandle(call, MOST25_STREAM_STOP, streamHandle);
}

QZstatus Most25CoreStreamGetInfo(const MostCall& call, s_qz_most_stream_info* info) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  if (info == nullptr) return QZ_ERR_WRONG_PARAMETER;
  s_qz_most_stream_info payload{info->streamHandle, {}};
  const QZstatus status = most25Exchange(call, MOST25_STREAM_GET_INFO, writableBytesOf(payload));
  if (status == QZ_SUCCESS) *info = payload;
  return status;
}

QZstatus Most25CoreStreamBufferAllocate(const MostCall& call, uint32_t streamHandle,
                                        uint64_t* buffer, uint32_t* size) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  if (buffer == nullptr || size == nullptr) return QZ_ERR_WRONG_PARAMETER;
  StreamBufferPayload payload{streamHandle, 0, 0};
  const QZstatus status =
      most25Exchange(call, MOST25_STREAM_BUFFER_ALLOCATE, writableBytesOf(payload));
  *buffer = status == QZ_SUCCESS ? payload.buffer : 0;
  *size = status == QZ_SUCCESS ? payload.size : 0;
  return status;
}

QZstatus Most25CoreStreamBufferSetNext(const MostCall& call, uint32_t streamHandle, uint64_t buffer,
                                       uint32_t size) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  if (buffer == 0) return QZ_ERR_WRONG_PARAMETER;
  const StreamBufferPayload payload{streamHandle, buffer, size};
  return most25Send(call, MOST25_STREAM_BUFFER_SET_NEXT, bytesOf(payload));
}

QZstatus Most25CoreStreamBufferClearAll(const MostCall& call, uint32_t streamHandle) {
  return sendStreamHandle(call, MOST25_STREAM_BUFFER_CLEAR_ALL, streamHandle);
}

QZstatus Most25CoreStreamBufferDeallocateAll(const MostCall& call, uint32_t streamHandle) {
  return sendStreamHandle(call, MOST25_STREAM_BUFFER_DEALLOCATE_ALL, streamHandle);
}

}  // namespace

QZstatus qzMostStreamOpen(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                          const s_qz_most_stream_open* stream) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreStreamOpen, call, stream);
  traceMostCallBriefly(status, "qzMostStreamOpen", call);
  return status;
}

QZstatus qzMostStreamClose(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                           uint32_t streamHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreStreamClose, call, streamHandle);
  traceMostCallBriefly(status, "qzMostStreamClose", call);
  return status;
}

QZstatus qzMostStreamStart(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                           uint32_t streamHandle, const s_qz_most_stream_start* start) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreStreamStart, call, streamHandle, start);
  traceMostCallBriefly(status, "qzMostStreamStart", call);
  return status;
}

QZstatus qzMostStreamStop(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                          uint32_t streamHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreStreamStop, call, streamHandle);
  traceMostCallBriefly(status, "qzMostStreamStop", call);
  return status;
}

QZstatus qzMostStreamGetInfo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             s_qz_most_stream_info* info) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreStreamGetInfo, call, info);
  traceMostCallBriefly(status, "qzMostStreamGetState", call);
  return status;
}

QZstatus qzMostStreamBufferAllocate(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t streamHandle, uint64_t* buffer, uint32_t* size) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status =
      callGuarded(Most25CoreStreamBufferAllocate, call, streamHandle, buffer, size);
  traceMostCallBriefly(status, "qzMostStreamBufferAllocate", call);
  return status;
}

QZstatus qzMostStreamBufferSetNext(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                   uint32_t streamHandle, uint64_t buffer, uint32_t size) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status =
      callGuarded(Most25CoreStreamBufferSetNext, call, streamHandle, buffer, size);
  traceMostCallBriefly(status, "qzMostStreamBufferSetNext", call);
  return status;
}

QZstatus qzMostStreamBufferClearAll(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t streamHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreStreamBufferClearAll, call, streamHandle);
  traceMostCallBriefly(status, "qzMostStreamBufferDeallocate", call);
  return status;
}

QZstatus qzMostStreamBufferDeallocateAll(uint32_t portHandle, uint64_t accessMask,
                                         uint16_t userHandle, uint32_t streamHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreStreamBufferDeallocateAll, call, streamHandle);
  traceMostCallBriefly(status, "qzMostStreamBufferDeallocate", call);
  return status;
}
