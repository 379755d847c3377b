#include "ports/receive/receive.h"

#include <algorithm>

#include "core/event_text.h"
#include "core/export_frame.h"
#include "core/lookup_table.h"
#include "ports/receive/record_reader.h"

namespace {

// Drivers leave data of their own in parts of an event. The application must not see it.

inline void clean(s_qz_bus_event& event) {
  constexpr uint16_t INTERNAL_MESSAGE_FLAGS = 0x0100;
  event.timeStamp = cleanTimeStamp(event.timeStamp);
  event.reserved = 0;
  if (event.tag == QZ_TAG_RX_MSG) {
    event.tagData.msg.flags &= static_cast<uint16_t>(~INTERNAL_MESSAGE_FLAGS);
    event.tagData.msg.reserved1 = 0;
    event.tagData.msg.reserved2 = 0;
  } else if (event.tag == QZ_TAG_LIN_ERRMSG) {
    std::fill_n(event.tagData.raw, 3, 0);
  } else if (event.tag == QZ_TAG_LIN_SYNCERR) {
    std::fill_n(event.tagData.raw, 16, 0);
  }
}

void clean(s_qz_can_rx_event& event) {
  constexpr uint32_t INTERNAL_MESSAGE_FLAGS = 0x1E8;
  constexpr size_t ERROR_DATA_SIZE = 8;
  event.reserved = 0;
  event.timeStamp = cleanTimeStamp(event.timeStamp);
  switch (event.tag) {
    case QZ_CAN_EV_TAG_RX_ERROR:
    case QZ_CAN_EV_TAG_TX_ERROR:
      std::ranges::fill(std::span(event.tagData.raw).subspan(ERROR_DATA_SIZE), 0);
      break;
    case QZ_CAN_EV_TAG_RX_OK:
    case QZ_CAN_EV_TAG_TX_REQUEST:
    case QZ_CAN_EV_TAG_TX_OK:
      event.tagData.canMsg.flags &= ~INTERNAL_MESSAGE_FLAGS;
      break;
    default:
      break;
  }
}

bool isForTheDriverOnly(const s_qz_can_rx_event& event) {
  return event.tag == 0x405 || event.tag == 0x406 || event.tag == 0x40A;
}

void traceEvents(uint32_t portHandle, std::span<const s_qz_bus_event> events) {
  for (const s_qz_bus_event& event : events)
    TRACE(QZ_RX, "qzapi: qzReceive, PH: %d, %s\n", portHandle, eventText(event).text());
}

template <typename Finish>
QZstatus readRing(uint32_t portHandle, uint32_t* count, s_qz_bus_event* events, Finish finish) {
  const uint32_t room = std::exchange(*count, 0);
  s_canio_rx_queue* ring = ioPortGetRxContext(portHandle).ring;
  if (ring == nullptr) return QZ_ERR_INVALID_HANDLE;
  if (ring->kind > RX_QUEUE_KIND) return QZ_ERR_INVALID_ACCESS;

  const std::optional<uint32_t> taken = rxQueueRead(*ring, {events, room}, finish);
  if (!taken) return QZ_ERROR;
  *count = *taken;
  return *taken != 0 ? QZ_SUCCESS : QZ_ERR_QUEUE_IS_EMPTY;
}

QZstatus receiveCleanEvents(uint32_t portHandle, uint32_t* count, s_qz_bus_event* events) {
  const auto hook = ioPortGetHooks(portHandle).receive;
  if (hook == nullptr)
    return readRing(portHandle, count, events, [](s_qz_bus_event& event) { clean(event); });

  const QZstatus status = hook(portHandle, count, events);
  if (status != QZ_SUCCESS) return status;
  for (s_qz_bus_event& event : std::span(events, *count)) clean(event);
  return QZ_SUCCESS;
}

// Zeroes what the record has not filled. That is cheaper than zeroing all of the event first.
FifoResult readRecordAndClearRest(c_fifo& fifo, s_qz_can_rx_event& event) {
  const std::span bytes = writableBytesOf(event);
  const FifoResult result = c_fifo_read_record(fifo, bytes);
  const size_t filled = result == FifoResult::ok ? event.size : 0;
  if (filled < bytes.size()) std::ranges::fill(bytes.subspan(filled), std::byte{0});
  return result;
}

}  // namespace

QZstatus kcanReceive(uint32_t portHandle, uint32_t* count, s_qz_bus_event* events) {
  return readRing(portHandle, count, events, [](s_qz_bus_event& /*asWritten*/) {});
}

QZstatus kcanFdReceive(uint32_t portHandle, s_qz_can_rx_event& event) {
  if (!ioPortIsReady(portHandle)) return QZ_ERR_INVALID_PORT;
  c_fifo* fifo = nullptr;
  if (const QZstatus status = findWaitingRecords(portHandle, FifoKinds::exactly4, fifo);
      status != QZ_SUCCESS)
    return status;

  for (;;) {
    const FifoResult result = readRecordAndClearRest(*fifo, event);
    if (result == FifoResult::notEnoughData) {
      TRACE(RX, "kcanFdReceive:c_fifo_read:ERR_FIFO_NOT_ENOUGH_DATA - queue async flushed??\n");
    }
    if (result != FifoResult::ok) return receiveStatusOf(result);
    if (!isForTheDriverOnly(event)) break;
    TRACE(RX, "kcanFdReceive: event dropped, check again...\n");
  }
  TRACE(RX, "kcanFdReceive: take event...\n");
  clean(event);
  return QZ_SUCCESS;
}

QZstatus qzReceive(uint32_t portHandle, uint32_t* eventCount, s_qz_bus_event* events) {
  if (eventCount == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (events == nullptr || *eventCount == 0) {
    *eventCount = 0;
    return QZ_ERR_WRONG_PARAMETER;
  }
  const ApiLock lock;
  const QZstatus status = callGuarded(receiveCleanEvents, portHandle, eventCount, events);
  if (status != QZ_SUCCESS) *eventCount = 0;
  if (dbgIsOn(TraceCategory::QZ_RX)) traceEvents(portHandle, {events, *eventCount});
  return status;
}

QZstatus qzCanReceive(uint32_t portHandle, s_qz_can_rx_event* event) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  // A SENT port is also read by qzSentReceive, which the API lock does not keep out.
  const RxGuard guard((ioPortGetBusType(portHandle) & QZ_BUS_SENT) != 0 ? portHandle
                                                                        : QZ_INVALID_PORT_HANDLE);
  return callGuarded(kcanFdReceive, portHandle, *event);
}
