#include "buses/most150/stream_fifos.h"

#include <algorithm>

#include "buses/most150/request.h"
#include "ports/receive/record_reader.h"

namespace {

constexpr uint32_t MOST150_IOCTL_CREATE_RX_FIFO = 0xC0002100;
constexpr uint32_t MOST150_IOCTL_MAP_RX_FIFO = 0xC0002104;

struct RxFifoRequest {
  Most150Header header;
  uint64_t address;
};
static_assert(sizeof(RxFifoRequest) == 16);

// The channel's entry in the port's table. Null unless that is a ready MOST port.
c_fifo** findEntry(uint32_t portHandle, uint32_t channelIndex) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr || port->mostPart() == nullptr) return nullptr;
  Most150StreamRxFifoTable& table = port->mostPart()->streamRxFifos();
  return channelIndex < table.size() ? &table[channelIndex] : nullptr;
}

c_fifo* most150GetStreamRxFifo(uint32_t portHandle, uint32_t channelIndex) {
  c_fifo* const* entry = findEntry(portHandle, channelIndex);
  return entry != nullptr ? *entry : nullptr;
}

void most150SetStreamRxFifo(uint32_t portHandle, uint32_t channelIndex, c_fifo* fifo) {
  if (c_fifo** entry = findEntry(portHandle, channelIndex)) *entry = fifo;
}

QZstatus Most150CoreStreamInitRxFifo(const MostCall& call) {
  uint32_t index = NO_CHANNEL;
  if (const QZstatus status = canIoPortGetChannelIndex(call.portHandle, call.selector, index);
      status != QZ_SUCCESS)
    return status;
  if (most150GetStreamRxFifo(call.portHandle, index) != nullptr) return QZ_SUCCESS;

  // The status word says "failed" until the device writes it.
  RxFifoRequest request{{0, QZ_ERROR}, 0};
  QZstatus status = canIoPortIoctl(call.portHandle, call.selector,
                                   exchanging(MOST150_IOCTL_CREATE_RX_FIFO, request.header));
  if (status == QZ_SUCCESS)
    status = canIoPortIoctl(call.portHandle, call.selector,
                            exchanging(MOST150_IOCTL_MAP_RX_FIFO, request));
  if (status == QZ_SUCCESS)
    most150SetStreamRxFifo(call.portHandle, index, reinterpret_cast<c_fifo*>(request.address));
  return Most150Result{status, request.header.deviceStatus()}.answer();
}

QZstatus Most150CoreStreamReceiveData(const MostCall& call, uint8_t* buffer, uint32_t* size) {
  uint32_t index = NO_CHANNEL;
  if (const QZstatus status = canIoPortGetChannelIndex(call.portHandle, call.selector, index);
      status != QZ_SUCCESS)
    return status;
  if (buffer == nullptr || size == nullptr) return QZ_ERR_WRONG_PARAMETER;

  c_fifo* fifo = most150GetStreamRxFifo(call.portHandle, index);
  if (const QZstatus status = checkWaitingData(fifo, FifoKinds::from4); status != QZ_SUCCESS)
    return status;
  *size = std::min(*size, c_fifo_level(*fifo));
  const FifoResult result = c_fifo_read(*fifo, std::as_writable_bytes(std::span(buffer, *size)));
  return result == FifoResult::ok ? QZ_SUCCESS : QZ_ERROR;
}

}  // namespace

void most150ClearStreamRxFifos(uint32_t portHandle, uint64_t selector) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return;
  for (const SelectedChannel selected : port->select(selector))
    most150SetStreamRxFifo(portHandle, selected.index, nullptr);
}

QZstatus most150ResetStreamRxFifos(uint32_t portHandle, uint64_t selector) {
  most150ClearStreamRxFifos(portHandle, selector);
  return QZ_SUCCESS;
}

QZstatus qzMost150StreamInitRxFifo(uint32_t portHandle, uint64_t accessMask) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask};
  const QZstatus status = callGuarded(Most150CoreStreamInitRxFifo, call);
  TRACE_STATUS(MOST_BASIC, status, "qzMost150StreamInitRxFifo port=%d access=0x%" PRIx64 "\n",
               portHandle, accessMask);
  return status;
}

QZstatus qzMost150StreamReceiveData(uint32_t portHandle, uint64_t accessMask, uint8_t* buffer,
                                    uint32_t* size) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask};
  const QZstatus status = callGuarded(Most150CoreStreamReceiveData, call, buffer, size);
  TRACE_STATUS(MOST_BASIC, status, "qzMost150StreamReceiveData port=%d access=0x%" PRIx64 "\n",
               portHandle, accessMask);
  return status;
}
