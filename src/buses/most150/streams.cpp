// Opening, running and feeding MOST150 streams. Every request is for exactly one channel.
#include <algorithm>

#include "buses/most150/request.h"

namespace {

constexpr uint32_t MOST150_IOCTL_STREAM_OPEN = 0xC00020E4;
constexpr uint32_t MOST150_IOCTL_STREAM_CLOSE = 0xC00020E8;
constexpr uint32_t MOST150_IOCTL_STREAM_START = 0xC00020EC;
constexpr uint32_t MOST150_IOCTL_STREAM_STOP = 0xC00020F0;
constexpr uint32_t MOST150_IOCTL_STREAM_TRANSMIT_DATA = 0xC00020F4;
constexpr uint32_t MOST150_IOCTL_STREAM_CLEAR_TX_FIFO = 0xC00020F8;
constexpr uint32_t MOST150_IOCTL_STREAM_GET_INFO = 0xC00020FC;

struct StreamStartPayload {
  uint32_t streamHandle;
  uint32_t count;
  uint32_t list[QZ_MOST150_MAX_STREAM_START_ENTRIES];
};
static_assert(sizeof(StreamStartPayload) == 40);

constexpr uint32_t MAX_CHUNK_LENGTH = 2036;

struct StreamDataPayload {
  uint32_t streamHandle;
  uint32_t length;  // In the reply: how much of it the device took.
  uint8_t data[MAX_CHUNK_LENGTH];
  uint32_t word2052;
};
static_assert(sizeof(StreamDataPayload) == 2048);

QZstatus sendStreamHandle(const MostCall& call, uint32_t code, uint32_t streamHandle) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  return most150SendWords(call, code, {streamHandle});
}

// Offers the device as much of the data as one request holds, and drops from it what was taken.
QZstatus transmitChunk(const MostCall& call, uint32_t streamHandle,
                       std::span<const uint8_t>& data) {
  const auto offered = static_cast<uint32_t>(std::min<size_t>(data.size(), MAX_CHUNK_LENGTH));
  StreamDataPayload payload{streamHandle, offered, {}, 0};
  std::copy_n(data.begin(), offered, payload.data);
  const QZstatus status =
      most150Exchange(call, MOST150_IOCTL_STREAM_TRANSMIT_DATA, writableBytesOf(payload)).answer();

  // A refused chunk may come back untouched, so then only a lower length is the device's count.
  if (status != QZ_SUCCESS && payload.length >= offered) return status;
  data = data.subspan(std::min(payload.length, offered));
  return status == QZ_SUCCESS && payload.length == 0 ? QZ_ERR_QUEUE_IS_FULL : status;
}

QZstatus Most150CoreStreamOpen(const MostCall& call, const s_qz_most150_stream_open* stream) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  if (stream == nullptr || stream->streamHandle == nullptr) return QZ_ERR_WRONG_PARAMETER;
  MostStreamOpenPayload payload(*stream);
  const Most150Result result =
      most150Exchange(call, MOST150_IOCTL_STREAM_OPEN, writableBytesOf(payload));
  *stream->streamHandle = payload.streamHandle;
  return result.answer();
}

QZstatus Most150CoreStreamClose(const MostCall& call, uint32_t streamHandle) {
  return sendStreamHandle(call, MOST150_IOCTL_STREAM_CLOSE, streamHandle);
}

QZstatus Most150CoreStreamStart(const MostCall& call, uint32_t streamHandle, uint32_t count,
                                const uint32_t* list) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  if ((list == nullptr && count != 0) || count > QZ_MOST150_MAX_STREAM_START_ENTRIES)
    return QZ_ERR_WRONG_PARAMETER;
  StreamStartPayload payload{streamHandle, count, {}};
  std::copy_n(list, count, payload.list);
  return most150Send(call, MOST150_IOCTL_STREAM_START, bytesOf(payload));
}

QZstatus Most150CoreStreamStop(const MostCall& call, uint32_t streamHandle) {
  return sendStreamHandle(call, MOST150_IOCTL_STREAM_STOP, streamHandle);
}

QZstatus Most150CoreStreamTransmitData(const MostCall& call, uint32_t streamHandle,
                                       const uint8_t* data, uint32_t* size) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  if (data == nullptr || size == nullptr) return QZ_ERR_WRONG_PARAMETER;
  std::span<const uint8_t> rest(data, *size);
  QZstatus status = QZ_SUCCESS;
  while (status == QZ_SUCCESS && !rest.empty()) status = transmitChunk(call, streamHandle, rest);
  *size -= static_cast<uint32_t>(rest.size());
  return status;
}

QZstatus Most150CoreStreamClearTxFifo(const MostCall& call, uint32_t streamHandle) {
  return sendStreamHandle(call, MOST150_IOCTL_STREAM_CLEAR_TX_FIFO, streamHandle);
}

QZstatus Most150CoreStreamGetInfo(const MostCall& call, s_qz_most150_stream_info* info) {
  if (const QZstatus status = checkSingleChannel(call); status != QZ_SUCCESS) return status;
  if (info == nullptr) return QZ_ERR_WRONG_PARAMETER;
  s_qz_most150_stream_info payload{info->streamHandle, {}};
  const Most150Result result =
      most150Exchange(call, MOST150_IOCTL_STREAM_GET_INFO, writableBytesOf(payload));
  if (result.request == QZ_SUCCESS) *info = payload;
  return result.answer();
}

}  // namespace

QZstatus qzMost150StreamOpen(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             const s_qz_most150_stream_open* stream) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreStreamOpen, call, stream);
  traceMostCall(status, "qzMost150StreamOpen", call, "\n");
  return status;
}

QZstatus qzMost150StreamClose(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                              uint32_t streamHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreStreamClose, call, streamHandle);
  traceMostCall(status, "qzMost150StreamClose", call, " streamHandle=0x%x\n", streamHandle);
  return status;
}

QZstatus qzMost150StreamStart(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                              uint32_t streamHandle, uint32_t count, const uint32_t* list) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreStreamStart, call, streamHandle, count, list);
  traceMostCall(status, "qzMost150StreamStart", call, " streamHandle=0x%x count=%d\n", streamHandle,
                count);
  return status;
}

QZstatus qzMost150StreamStop(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint32_t streamHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreStreamStop, call, streamHandle);
  traceMostCall(status, "qzMost150StreamStop", call, " streamHandle=0x%x\n", streamHandle);
  return status;
}

QZstatus qzMost150StreamTransmitData(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     uint32_t streamHandle, const uint8_t* data, uint32_t* size) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status =
      callGuarded(Most150CoreStreamTransmitData, call, streamHandle, data, size);
  traceMostCall(status, "qzMost150StreamTransmitData", call, " streamHandle=0x%x\n", streamHandle);
  return status;
}

QZstatus qzMost150StreamClearTxFifo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t streamHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreStreamClearTxFifo, call, streamHandle);
  traceMostCall(status, "qzMost150StreamClearTxFifo", call, " streamHandle=0x%x\n", streamHandle);
  return status;
}

QZstatus qzMost150StreamGetInfo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                s_qz_most150_stream_info* info) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreStreamGetInfo, call, info);
  traceMostCall(status, "qzMost150StreamGetInfo", call, "\n");
  return status;
}
