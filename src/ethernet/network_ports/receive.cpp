#include "ethernet/network_ports/receive.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "core/export_frame.h"
#include "ethernet/export_trace.h"
#include "ethernet/network_ports/network_port.h"
#include "kqzapi/network.h"
#include "ports/receive/record_reader.h"

namespace {

// A record is this header, the driver's words and the event.
struct RecordHeader {
  uint32_t totalLength;
  uint32_t word4;
  uint32_t wordListLength;  // In bytes.
  uint32_t word12;
};
static_assert(sizeof(RecordHeader) == 16);

struct EventHead {
  uint32_t size;
  uint16_t tag;
  uint16_t channelIndex = 0;
};

// The tags of the events that are for applications, each with the bits that the driver keeps for
// itself in the 64-bit word at `PRIVATE_WORD_OFFSET` of the tag data.
using PublicTag = TableRow<uint16_t, uint64_t>;
constexpr size_t PRIVATE_WORD_OFFSET = 6;
constexpr PublicTag PUBLIC_TAGS[] = {
    {0x550, 0xFF},
    {0x560, 0xFF},
    {0x562, 0xFF},
    {0x552, 0xFFFF},
    {0x520, 0},
    {0x551, 0xFF'0000'0000},
    {0x553, 0xFF'0000'0000},
    {0x561, 0xFF'0000'0000},
    {0x563, 0xFF'0000'0000},
};

void clearDriverFields(s_qz_eth_event& event) {
  event.reserved16 = 0;
  event.timeStamp = cleanTimeStamp(event.timeStamp);
}

constexpr size_t PRIVATE_WORD_AT = offsetof(s_qz_eth_event, tagData) + PRIVATE_WORD_OFFSET;

void clearPrivateBits(s_qz_eth_event& event, uint64_t word, uint64_t bits) {
  word &= ~bits;
  std::memcpy(&event.tagData[PRIVATE_WORD_OFFSET], &word, sizeof word);
}

// Cleans the caller's copy of the event of `head`, which starts at `eventOffset` of the record. The
// fields are taken from the ring, not read back from the copy, which they would have to wait for.
// Only an event too short to hold them all is cleaned where it was copied to.
void cleanCopy(const FifoRecord& record, size_t eventOffset, const EventHead& head,
               uint64_t privateBits, s_qz_eth_event& event) {
  event.reserved14 = 0;
  if (head.size < PRIVATE_WORD_AT + sizeof(uint64_t)) [[unlikely]] {
    clearDriverFields(event);
    uint64_t word = 0;
    std::memcpy(&word, &event.tagData[PRIVATE_WORD_OFFSET], sizeof word);
    clearPrivateBits(event, word, privateBits);
    return;
  }
  event.reserved16 = 0;
  event.timeStamp =
      cleanTimeStamp(record.valueAt<uint64_t>(eventOffset + offsetof(s_qz_eth_event, timeStamp)));
  clearPrivateBits(event, record.valueAt<uint64_t>(eventOffset + PRIVATE_WORD_AT), privateBits);
}

// Writes the outputs on success only. QZ_ERR_QUEUE_IS_EMPTY for an event that is not public.
QZstatus unpack(const FifoRecord& record, s_qz_eth_event& event, uint32_t& wordCount,
                uint32_t* words) {
  // Field by field from the ring: read back from a copy on the stack, each would wait for the copy.
  if (record.length() < sizeof(RecordHeader)) return QZ_ERROR;
  const auto wordListLength = record.valueAt<uint32_t>(offsetof(RecordHeader, wordListLength));
  if (wordListLength % sizeof *words != 0) return QZ_ERR_INVALID_SIZE;

  const size_t eventOffset = sizeof(RecordHeader) + wordListLength;
  if (eventOffset > record.length() || record.length() - eventOffset < sizeof(EventHead))
    return QZ_ERROR;
  const EventHead head{.size = record.valueAt<uint32_t>(eventOffset + offsetof(EventHead, size)),
                       .tag = record.valueAt<uint16_t>(eventOffset + offsetof(EventHead, tag))};
  if (head.size < sizeof head) return QZ_ERROR;
  const auto* row = std::ranges::find(PUBLIC_TAGS, head.tag, &PublicTag::key);
  if (row == std::end(PUBLIC_TAGS)) return QZ_ERR_QUEUE_IS_EMPTY;
  if (head.size > sizeof event ||
      !record.copyTo(writableBytesOf(event).first(head.size), eventOffset))
    return QZ_ERROR;

  // Word by word: there are few, and a call to copy them would cost more than they do.
  wordCount = std::min(wordCount, wordListLength / uint32_t{sizeof *words});
  for (uint32_t word = 0; word < wordCount; ++word)
    words[word] = record.valueAt<uint32_t>(sizeof(RecordHeader) + word * sizeof *words);

  cleanCopy(record, eventOffset, head, row->value, event);
  return QZ_SUCCESS;
}

QZstatus ethCoreNetReceive(uint32_t handle, s_qz_eth_event* event, uint32_t* wordCount,
                           uint32_t* words) {
  if (handle == QZ_NET_INVALID_HANDLE) return QZ_ERR_INVALID_HANDLE;
  if (event == nullptr || wordCount == nullptr || (words == nullptr && *wordCount != 0))
    return QZ_ERR_WRONG_PARAMETER;
  if (ethCoreGetQueuePort(handle) == nullptr) return QZ_ERR_INVALID_HANDLE;
  c_fifo* fifo = nullptr;
  if (const QZstatus status = findWaitingRecords(handle, FifoKinds::from4, fifo);
      status != QZ_SUCCESS)
    return status;

  // One lap of the ring at most, however fast the driver adds events that are not public.
  for (uint64_t passed = 0;;) {
    FifoRecord record;
    if (const FifoResult result = c_fifo_peek(*fifo, record); result != FifoResult::ok)
      return receiveStatusOf(result);
    const QZstatus status = unpack(record, *event, *wordCount, words);
    c_fifo_skip(*fifo, record);  // Whole, even if malformed: the next record starts behind it.
    passed += record.length();
    if (status != QZ_ERR_QUEUE_IS_EMPTY || passed >= record.ringSize()) return status;
  }
}

}  // namespace

QZstatus ethCoreNetFlushReceiveQueue(uint32_t handle) {
  if (ethCoreGetQueuePort(handle) == nullptr) return QZ_ERR_INVALID_HANDLE;
  const RxGuard guard(handle);
  c_fifo_flush(*ioPortGetRxContext(handle).fifo);
  return QZ_SUCCESS;
}

QZstatus qzNetEthReceive(uint32_t handle, s_qz_eth_event* event, uint32_t* wordCount,
                         uint32_t* words) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreNetReceive, handle, event, wordCount, words);
  if (status != QZ_ERR_QUEUE_IS_EMPTY) traceResult("qzNetEthReceive: ethCoreNetReceive", status);
  return status;
}

QZstatus qzNetFlushReceiveQueue(uint32_t handle) {
  const ApiLock lock;
  return traceStatusName(callGuarded(ethCoreNetFlushReceiveQueue, handle));
}

QZstatus qzEthReceive(uint32_t portHandle, s_qz_eth_event* event) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreReceive, portHandle, writableBytesOf(*event));
  if (status != QZ_ERR_QUEUE_IS_EMPTY) {
    TRACE_STATUS(QZ_RX, status, "ethCoreReceive, PH:%d, CI:%d, tag:0x%x, t:%" PRId64 "\n",
                 portHandle, event->channelIndex, event->tag, event->timeStamp);
  }
  clearDriverFields(*event);
  return status;
}
