// Taking one record from a port's queue of format 4, for every family.
//
// A record that is longer than the caller's is dropped, and a queue whose next length cannot be a
// record's is emptied. Both give QZ_ERROR. The caller's record is written on success only.
#pragma once

#include <cstdint>
#include <span>

#include "core/bytes.h"
#include "ports/port_table.h"

// The drivers keep data of their own in the low bits of a time stamp.
constexpr uint64_t cleanTimeStamp(uint64_t timeStamp) { return timeStamp & ~uint64_t{0x1FFF}; }

// Which queues a reader understands.
enum class FifoKinds { exactly4, from4 };

// Success when there is such a queue and something is waiting in it. Else QZ_ERR_INVALID_HANDLE,
// QZ_ERR_INVALID_ACCESS or QZ_ERR_QUEUE_IS_EMPTY.
inline QZstatus checkWaitingData(const c_fifo* fifo, FifoKinds kinds) {
  if (fifo == nullptr) return QZ_ERR_INVALID_HANDLE;
  if (kinds == FifoKinds::exactly4 ? fifo->kind != FIFO_KIND : fifo->kind < FIFO_KIND)
    return QZ_ERR_INVALID_ACCESS;
  return c_fifo_is_empty(*fifo) ? QZ_ERR_QUEUE_IS_EMPTY : QZ_SUCCESS;
}

// The same for the port's own queue, which `fifo` is set to.
inline QZstatus findWaitingRecords(uint32_t portHandle, FifoKinds kinds, c_fifo*& fifo) {
  fifo = ioPortGetRxContext(portHandle).fifo;
  return checkWaitingData(fifo, kinds);
}

// For the readers to whom half a record is no record yet.
constexpr QZstatus receiveStatusOf(FifoResult result) {
  if (result == FifoResult::ok) return QZ_SUCCESS;
  return result == FifoResult::empty || result == FifoResult::notEnoughData ? QZ_ERR_QUEUE_IS_EMPTY
                                                                            : QZ_ERROR;
}

// Reads from any port, ready or not, and any kind from 4 on. Half a record gives QZ_ERROR.
QZstatus ethCoreReceive(uint32_t portHandle, std::span<std::byte> record);

// Reads from a ready port whose queue is of kind 4. Half a record gives QZ_ERR_QUEUE_IS_EMPTY and,
// whatever the trace categories say, a line that starts with the reader's name.
QZstatus receiveRecord(const char* readerName, uint32_t portHandle, std::span<std::byte> record);
