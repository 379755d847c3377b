// The positions of a ring, which a writer and a reader share without a lock.
#pragma once

#include <atomic>
#include <cstdint>

// Each side moves its own position only. Publishing it releases the bytes that lie before it.
class RingPosition {
 public:
  uint32_t load() const { return value_.load(std::memory_order_acquire); }
  void publish(uint32_t value) { value_.store(value, std::memory_order_release); }

 private:
  std::atomic<uint32_t> value_;
};
static_assert(sizeof(RingPosition) == 4 && std::atomic<uint32_t>::is_always_lock_free);

// How far the write position is ahead; 0 when a position lies outside the ring.
constexpr uint32_t ringDistance(uint32_t read, uint32_t write, uint32_t size) {
  if (read >= size || write >= size) return 0;
  return write >= read ? write - read : size - read + write;
}
