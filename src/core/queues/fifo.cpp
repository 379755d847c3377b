#include "core/queues/fifo.h"

FifoResult c_fifo_give_up(c_fifo& fifo) {
  c_fifo_flush(fifo);
  return FifoResult::corrupt;
}

uint32_t c_fifo_level(const c_fifo& fifo) {
  return ringDistance(fifo.readOffset.load(), fifo.writeOffset.load(), fifo.dataSize);
}

FifoResult c_fifo_read(c_fifo& fifo, std::span<std::byte> destination) {
  if (destination.empty()) return FifoResult::zeroLength;
  FifoRecord bytes;
  if (const FifoResult result = c_fifo_peek_all(fifo, bytes); result != FifoResult::ok)
    return result;
  if (!bytes.copyTo(destination, 0)) return FifoResult::notEnoughData;
  bytes.setLength(static_cast<uint32_t>(destination.size()));
  c_fifo_skip(fifo, bytes);
  return FifoResult::ok;
}
