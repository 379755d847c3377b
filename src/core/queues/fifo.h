// Receive queues of format 4: byte rings, mapped from a driver, whose records start with their
// own length. The library is their reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/queues/ring_position.h"

constexpr uint32_t FIFO_KIND = 4;

// The data area follows this header.
struct c_fifo {
  uint32_t kind;
  uint8_t bytes4[80];
  uint32_t dataSize;
  uint32_t word88;
  RingPosition readOffset;
  RingPosition writeOffset;
};
static_assert(sizeof(c_fifo) == 100 && offsetof(c_fifo, dataSize) == 84);

enum class FifoResult {
  ok,
  empty,
  notEnoughData,  // Nothing was consumed.
  zeroLength,
  recordTooLong,  // The record was consumed, and nothing was copied.
  corrupt,        // A size, position or length cannot be right. The queue was emptied.
};

inline bool c_fifo_is_empty(const c_fifo& fifo) {
  return fifo.writeOffset.load() == fifo.readOffset.load();
}

inline void c_fifo_flush(c_fifo& fifo) { fifo.readOffset.publish(fifo.writeOffset.load()); }

// The number of bytes waiting.
uint32_t c_fifo_level(const c_fifo& fifo);

// A record where it lies in the ring. The driver can change the ring's header at any time, so this
// holds the one reading of it that was checked.
struct FifoRecord {
  const std::byte* ring = nullptr;
  uint32_t ringSize = 0;
  uint32_t start = 0;
  uint32_t length = 0;

  // False, and nothing is copied, when the record ends before the destination is full.
  bool copyTo(std::span<std::byte> destination, size_t offset) const {
    if (offset > length || destination.size() > length - offset) return false;
    const size_t from = positionOf(offset);
    const size_t untilEnd = ringSize - from;
    if (destination.size() <= untilEnd) [[likely]] {
      // Not memcpy: for a size with a known bound, the compiler writes a slower copy of its own.
      std::memmove(destination.data(), ring + from, destination.size());
    } else {
      std::memcpy(destination.data(), ring + from, untilEnd);
      std::memcpy(&destination[untilEnd], ring, destination.size() - untilEnd);
    }
    return true;
  }

  uint32_t positionOf(size_t offset) const {
    const size_t position = start + offset;
    return static_cast<uint32_t>(position >= ringSize ? position - ringSize : position);
  }
};

// The next record, which stays in the queue until it is skipped. Only `ok` when all of it is there.
FifoResult c_fifo_peek(c_fifo& fifo, FifoRecord& record);

inline void c_fifo_skip(c_fifo& fifo, const FifoRecord& record) {
  fifo.readOffset.publish(record.positionOf(record.length));
}

// Takes the next record into the start of `destination`.
FifoResult c_fifo_read_record(c_fifo& fifo, std::span<std::byte> destination);

// Takes exactly that many bytes, from a queue that holds a stream and no records.
FifoResult c_fifo_read(c_fifo& fifo, std::span<std::byte> destination);
