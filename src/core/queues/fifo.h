// Receive queues of format 4: byte rings, mapped from a driver, whose records start with their
// own length. The library is their reader.
#pragma once

#include <algorithm>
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
class FifoRecord {
 public:
  FifoRecord() = default;
  FifoRecord(const std::byte* ring, uint32_t ringSize, uint32_t start, uint32_t length)
      : ring_(ring), ringSize_(ringSize), start_(start) {
    setLength(length);
  }

  uint32_t length() const { return length_; }
  uint32_t ringSize() const { return ringSize_; }

  // Keeps the first `length` bytes, which must lie within the record.
  void setLength(uint32_t length) {
    length_ = length;
    inOnePiece_ = std::min(length, ringSize_ - start_);
  }

  // False, and nothing is copied, when the record ends before the destination is full.
  bool copyTo(std::span<std::byte> destination, size_t offset) const {
    if (offset > length_ || destination.size() > length_ - offset) return false;
    if (offset + destination.size() <= inOnePiece_) [[likely]] {
      // Not memcpy: for a size with a known bound, the compiler writes a slower copy of its own.
      std::memmove(destination.data(), ring_ + start_ + offset, destination.size());
      return true;
    }
    const size_t beforeEnd = offset < inOnePiece_ ? inOnePiece_ - offset : 0;
    std::memcpy(destination.data(), ring_ + positionOf(offset), beforeEnd);
    std::memcpy(&destination[beforeEnd], ring_ + positionOf(offset + beforeEnd),
                destination.size() - beforeEnd);
    return true;
  }

  // The bytes at `offset` of the record as the driver wrote them. Those past the record's end are
  // 0. Cheap: readers take the fields that they clean from here, not from their copy of the record,
  // which those reads would have to wait for.
  template <typename T>
  T valueAt(size_t offset) const {
    T value{};
    auto* bytes = reinterpret_cast<std::byte*>(&value);
    if (offset + sizeof value <= inOnePiece_) [[likely]] {
      std::memcpy(bytes, ring_ + start_ + offset, sizeof value);
    } else if (offset < length_) {
      copyTo({bytes, std::min<size_t>(sizeof value, length_ - offset)}, offset);
    }
    return value;
  }

  // The record's bytes where it lies in one piece; null where it wraps around the end of the ring.
  const std::byte* inOnePiece() const { return inOnePiece_ == length_ ? ring_ + start_ : nullptr; }

  // Where the byte at `offset` lies in the ring.
  uint32_t positionOf(size_t offset) const {
    const size_t position = start_ + offset;
    return static_cast<uint32_t>(position >= ringSize_ ? position - ringSize_ : position);
  }

 private:
  const std::byte* ring_ = nullptr;
  uint32_t ringSize_ = 0;
  uint32_t start_ = 0;
  uint32_t length_ = 0;
  uint32_t inOnePiece_ = 0;  // How many bytes follow the start before the end of the ring.
};

// Nothing tells where the next record starts, and waiting would block the queue for ever: empties
// the queue and answers `corrupt`.
FifoResult c_fifo_give_up(c_fifo& fifo);

// All that is waiting, as if it were one record.
inline FifoResult c_fifo_peek_all(c_fifo& fifo, FifoRecord& waiting) {
  const uint32_t write = fifo.writeOffset.load();
  const uint32_t read = fifo.readOffset.load();
  const uint32_t size = fifo.dataSize;
  if (size != 0 && read == write) return FifoResult::empty;
  if (read >= size || write >= size) [[unlikely]]
    return c_fifo_give_up(fifo);
  waiting = {reinterpret_cast<const std::byte*>(&fifo + 1), size, read,
             write > read ? write - read : size - read + write};
  return FifoResult::ok;
}

// The next record, which stays in the queue until it is skipped. Only `ok` when all of it is there.
// Inline, as the readers of single events spend most of their time here.
inline FifoResult c_fifo_peek(c_fifo& fifo, FifoRecord& record) {
  if (const FifoResult result = c_fifo_peek_all(fifo, record); result != FifoResult::ok)
    return result;
  if (record.length() < sizeof(uint32_t)) return FifoResult::notEnoughData;
  const auto length = record.valueAt<uint32_t>(0);
  // A ring never gets quite full, so a record of the ring's own size could never be complete.
  if (length < sizeof length || length >= record.ringSize()) [[unlikely]]
    return c_fifo_give_up(fifo);
  if (length > record.length()) return FifoResult::notEnoughData;
  record.setLength(length);
  return FifoResult::ok;
}

inline void c_fifo_skip(c_fifo& fifo, const FifoRecord& record) {
  fifo.readOffset.publish(record.positionOf(record.length()));
}

// Takes the next record into the start of `destination`.
inline FifoResult c_fifo_read_record(c_fifo& fifo, std::span<std::byte> destination) {
  FifoRecord record;
  if (const FifoResult result = c_fifo_peek(fifo, record); result != FifoResult::ok) return result;
  const bool fits = record.length() <= destination.size();
  if (fits) record.copyTo(destination.first(record.length()), 0);
  c_fifo_skip(fifo, record);
  return fits ? FifoResult::ok : FifoResult::recordTooLong;
}

// Takes exactly that many bytes, from a queue that holds a stream and no records.
FifoResult c_fifo_read(c_fifo& fifo, std::span<std::byte> destination);
