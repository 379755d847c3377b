#include "ports/receive/receive.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "core/event_text.h"
#include "core/export_frame.h"
#include "core/lookup_table.h"
#include "ports/channel_port/can_io_port.h"
#include "ports/receive/record_reader.h"

namespace {

// Drivers leave data of their own in parts of an event. The application must not see it.

// An event as six words, and what of each the application sees. The event is cleaned in the words
// on its way to the caller: rewriting parts of it after a copy has stored it would stall each time.
using EventWords = std::array<uint64_t, sizeof(s_qz_bus_event) / sizeof(uint64_t)>;

constexpr uint64_t WITHOUT_RESERVED_BYTE = 0x00FF'FFFF'FFFF'FFFF;  // The byte at 7.
constexpr uint64_t WITHOUT_TIME_STAMP_LOW_BITS = ~uint64_t{0x1FFF};
constexpr uint64_t ALL = ~uint64_t{0};

// By kind of event: any, a received message, a LIN error message, a LIN sync error.
constexpr std::array<EventWords, 4> SEEN_WORDS = {{
    {WITHOUT_RESERVED_BYTE, WITHOUT_TIME_STAMP_LOW_BITS, ALL, ALL, ALL, ALL},
    // The message flag 0x0100 (bit 40 of the word), and both reserved words.
    {WITHOUT_RESERVED_BYTE, WITHOUT_TIME_STAMP_LOW_BITS, ~(uint64_t{0x0100} << 32), 0, ALL, 0},
    // The first three bytes of the tag data.
    {WITHOUT_RESERVED_BYTE, WITHOUT_TIME_STAMP_LOW_BITS, ~uint64_t{0xFF'FFFF}, ALL, ALL, ALL},
    // The first sixteen bytes of the tag data.
    {WITHOUT_RESERVED_BYTE, WITHOUT_TIME_STAMP_LOW_BITS, 0, 0, ALL, ALL},
}};

// By tag, so that an event's masks are a single load away from it.
constexpr std::array<EventWords, 256> SEEN_WORDS_OF_TAG = [] {
  std::array<EventWords, 256> seen{};
  seen.fill(SEEN_WORDS[0]);
  seen[QZ_TAG_RX_MSG] = SEEN_WORDS[1];
  seen[QZ_TAG_LIN_ERRMSG] = SEEN_WORDS[2];
  seen[QZ_TAG_LIN_SYNCERR] = SEEN_WORDS[3];
  return seen;
}();

// All of the entry is read before any of the event is written, word by word, so that the compiler
// keeps the words in registers, joins them into its widest moves, and reads nothing back from where
// it was just stored. `entry` may be the event itself.
constexpr auto copyCleanEvent = [](s_qz_bus_event& event, const std::byte* entry) {
  auto* to = reinterpret_cast<std::byte*>(&event);
  [&]<size_t... WORD>(std::index_sequence<WORD...>) {
    EventWords words;
    (std::memcpy(&words[WORD], entry + WORD * sizeof(uint64_t), sizeof(uint64_t)), ...);
    const EventWords& seen = SEEN_WORDS_OF_TAG[words[0] & 0xFF];
    ((words[WORD] &= seen[WORD]), ...);
    (std::memcpy(to + WORD * sizeof(uint64_t), &words[WORD], sizeof(uint64_t)), ...);
  }
  (std::make_index_sequence<std::tuple_size_v<EventWords>>{});
};

bool isForTheDriverOnly(uint16_t tag) { return tag == 0x405 || tag == 0x406 || tag == 0x40A; }

template <typename T>
T valueAt(const std::byte* bytes, size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

// The fields that cleaning reads end here.
constexpr size_t CLEANED_UNTIL =
    offsetof(s_qz_can_rx_event, tagData.canMsg.flags) + sizeof(uint32_t);

// Copies the record into the caller's event and zeroes the rest of it. Answers where the record's
// fields are best read: in the ring, so that they need not wait for the copy to land, unless the
// record wraps around the end of the ring or is too short to hold them.
const std::byte* copyRecord(const FifoRecord& record, s_qz_can_rx_event& event) {
  const std::span bytes = writableBytesOf(event);
  record.copyTo(bytes.first(record.length()), 0);
  if (record.length() < bytes.size())
    std::ranges::fill(bytes.subspan(record.length()), std::byte{0});
  const std::byte* inRing = record.inOnePiece();
  return inRing != nullptr && record.length() >= CLEANED_UNTIL ? inRing : bytes.data();
}

// Cleans the caller's copy of a record whose fields `record` holds.
void clean(const std::byte* record, uint16_t tag, s_qz_can_rx_event& event) {
  constexpr uint32_t INTERNAL_MESSAGE_FLAGS = 0x1E8;
  constexpr size_t ERROR_DATA_SIZE = 8;
  event.reserved = 0;
  event.timeStamp =
      cleanTimeStamp(valueAt<uint64_t>(record, offsetof(s_qz_can_rx_event, timeStamp)));
  switch (tag) {
    case QZ_CAN_EV_TAG_RX_ERROR:
    case QZ_CAN_EV_TAG_TX_ERROR:
      std::ranges::fill(std::span(event.tagData.raw).subspan(ERROR_DATA_SIZE), 0);
      break;
    case QZ_CAN_EV_TAG_RX_OK:
    case QZ_CAN_EV_TAG_TX_REQUEST:
    case QZ_CAN_EV_TAG_TX_OK:
      event.tagData.canMsg.flags =
          valueAt<uint32_t>(record, offsetof(s_qz_can_rx_event, tagData.canMsg.flags)) &
          ~INTERNAL_MESSAGE_FLAGS;
      break;
    default:
      break;
  }
}

// As `ioPortIsReady`, without a virtual call for the ports that are read most.
bool isReadyToRead(uint32_t portHandle) {
  KIoPort* port = ioPortGet(portHandle);
  if (const KCanIoPort* channels = portAs<KCanIoPort>(port)) return channels->isFinalized();
  return port != nullptr && port->isReady();
}

void traceEvents(uint32_t portHandle, std::span<const s_qz_bus_event> events) {
  for (const s_qz_bus_event& event : events)
    TRACE(QZ_RX, "qzapi: qzReceive, PH: %d, %s\n", portHandle, eventText(event).text());
}

template <typename Copy>
QZstatus readRing(uint32_t portHandle, uint32_t* count, s_qz_bus_event* events, Copy copy) {
  const uint32_t room = std::exchange(*count, 0);
  s_canio_rx_queue* ring = ioPortGetRxContext(portHandle).ring;
  if (ring == nullptr) return QZ_ERR_INVALID_HANDLE;
  if (ring->kind > RX_QUEUE_KIND) return QZ_ERR_INVALID_ACCESS;

  const std::optional<uint32_t> taken = rxQueueRead(*ring, {events, room}, copy);
  if (!taken) return QZ_ERROR;
  *count = *taken;
  return *taken != 0 ? QZ_SUCCESS : QZ_ERR_QUEUE_IS_EMPTY;
}

QZstatus receiveCleanEvents(uint32_t portHandle, uint32_t* count, s_qz_bus_event* events) {
  const auto hook = ioPortGetHooks(portHandle).receive;
  if (hook == nullptr) return readRing(portHandle, count, events, copyCleanEvent);

  const QZstatus status = hook(portHandle, count, events);
  if (status != QZ_SUCCESS) return status;
  for (s_qz_bus_event& event : std::span(events, *count))
    copyCleanEvent(event, reinterpret_cast<const std::byte*>(&event));
  return QZ_SUCCESS;
}

}  // namespace

QZstatus kcanReceive(uint32_t portHandle, uint32_t* count, s_qz_bus_event* events) {
  return readRing(portHandle, count, events, copyEventAsWritten);
}

QZstatus kcanFdReceive(uint32_t portHandle, s_qz_can_rx_event& event) {
  if (!isReadyToRead(portHandle)) return QZ_ERR_INVALID_PORT;
  c_fifo* fifo = nullptr;
  if (const QZstatus status = findWaitingRecords(portHandle, FifoKinds::exactly4, fifo);
      status != QZ_SUCCESS)
    return status;

  for (;;) {
    FifoRecord record;
    FifoResult result = c_fifo_peek(*fifo, record);
    if (result == FifoResult::ok && record.length() > sizeof event) {
      c_fifo_skip(*fifo, record);
      result = FifoResult::recordTooLong;
    }
    if (result != FifoResult::ok) {
      event = {};
      if (result == FifoResult::notEnoughData) {
        TRACE(RX, "kcanFdReceive:c_fifo_read:ERR_FIFO_NOT_ENOUGH_DATA - queue async flushed??\n");
      }
      return receiveStatusOf(result);
    }
    // The ring's bytes are read before they are handed back to the driver.
    const std::byte* fields = copyRecord(record, event);
    const auto tag = valueAt<uint16_t>(fields, offsetof(s_qz_can_rx_event, tag));
    const bool isTaken = !isForTheDriverOnly(tag);
    if (isTaken) clean(fields, tag, event);
    c_fifo_skip(*fifo, record);
    if (isTaken) break;
    TRACE(RX, "kcanFdReceive: event dropped, check again...\n");
  }
  TRACE(RX, "kcanFdReceive: take event...\n");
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
