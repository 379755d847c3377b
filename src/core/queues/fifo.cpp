#include "core/queues/fifo.h"

#include "core/bytes.h"

namespace {

// Nothing tells where the next record starts, and waiting would block the queue for ever.
FifoResult giveUp(c_fifo& fifo) {
  c_fifo_flush(fifo);
  return FifoResult::corrupt;
}

// All that is waiting, as if it were one record.
inline FifoResult peekAll(c_fifo& fifo, FifoRecord& waiting) {
  const uint32_t write = fifo.writeOffset.load();
  const uint32_t read = fifo.readOffset.load();
  const uint32_t size = fifo.dataSize;
  if (size != 0 && read == write) return FifoResult::empty;
  if (read >= size || write >= size) return giveUp(fifo);
  waiting = {reinterpret_cast<const std::byte*>(&fifo + 1), size, read,
             ringDistance(read, write, size)};
  return FifoResult::ok;
}

}  // namespace

uint32_t c_fifo_level(const c_fifo& fifo) {
  return ringDistance(fifo.readOffset.load(), fifo.writeOffset.load(), fifo.dataSize);
}

FifoResult c_fifo_peek(c_fifo& fifo, FifoRecord& record) {
  if (const FifoResult result = peekAll(fifo, record); result != FifoResult::ok) return result;
  uint32_t length = 0;
  if (!record.copyTo(writableBytesOf(length), 0)) return FifoResult::notEnoughData;
  // A ring never gets quite full, so a record of the ring's own size could never be complete.
  if (length < sizeof length || length >= record.ringSize) return giveUp(fifo);
  if (length > record.length) return FifoResult::notEnoughData;
  record.length = length;
  return FifoResult::ok;
}

FifoResult c_fifo_read_record(c_fifo& fifo, std::span<std::byte> destination) {
  FifoRecord record;
  if (const FifoResult result = c_fifo_peek(fifo, record); result != FifoResult::ok) return result;
  const bool fits = record.length <= destination.size();
  if (fits) record.copyTo(destination.first(record.length), 0);
  c_fifo_skip(fifo, record);
  return fits ? FifoResult::ok : FifoResult::recordTooLong;
}

FifoResult c_fifo_read(c_fifo& fifo, std::span<std::byte> destination) {
  if (destination.empty()) return FifoResult::zeroLength;
  FifoRecord bytes;
  if (const FifoResult result = peekAll(fifo, bytes); result != FifoResult::ok) return result;
  if (!bytes.copyTo(destination, 0)) return FifoResult::notEnoughData;
  bytes.length = static_cast<uint32_t>(destination.size());
  c_fifo_skip(fifo, bytes);
  return FifoResult::ok;
}
