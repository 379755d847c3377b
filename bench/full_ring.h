// The driver's side of a receive benchmark, and the least that any reader would have to do.
#pragma once

#include <atomic>
#include <cstring>
#include <mutex>

#include "bench/figure.h"
#include "platform/critical_section.h"

namespace bench {

// A ring that is full of the same entry, so that the driver's part is only to move its position.
template <uint32_t SIZE, uint32_t ENTRY_STEP, size_t WRITE_AT, size_t READ_AT, size_t DATA_AT>
class FullRing {
 public:
  FullRing(const sim::DeviceObject& owner, const sim::Bytes& entry) {
    sim::Ring& ring = sim::queueOf(owner).ring;
    for (uint32_t position = 0; position < SIZE; position += ENTRY_STEP) {
      ring.restartAt(position);
      ring.push(entry);
    }
    ring.restartAt(0);
    memory_ = reinterpret_cast<std::byte*>(ring.address());
  }

  void produce(uint32_t entries) {
    written_ = (written_ + entries * ENTRY_STEP) % SIZE;
    word(WRITE_AT).store(written_, std::memory_order_release);
  }

  // The floor.
  template <typename Entry>
  QZstatus take(Entry* entries, uint32_t count) {
    const std::lock_guard guard(lock_);
    uint32_t read = word(READ_AT).load(std::memory_order_relaxed);
    for (uint32_t taken = 0; taken < count; ++taken) {
      if (read == word(WRITE_AT).load(std::memory_order_acquire)) return QZ_ERR_QUEUE_IS_EMPTY;
      std::memcpy(&entries[taken], memory_ + DATA_AT + read * (sizeof(Entry) / ENTRY_STEP),
                  sizeof(Entry));
      read = read + ENTRY_STEP == SIZE ? 0 : read + ENTRY_STEP;
      word(READ_AT).store(read, std::memory_order_release);
    }
    benchmark::DoNotOptimize(entries);
    return QZ_SUCCESS;
  }

  // The floor for a large record. Its length is read from the ring: for one that it knows, the
  // compiler would write a copy that is slower than the C library's.
  QZstatus takeRecord(void* record) {
    const std::lock_guard guard(lock_);
    const uint32_t read = word(READ_AT).load(std::memory_order_relaxed);
    if (read == word(WRITE_AT).load(std::memory_order_acquire)) return QZ_ERR_QUEUE_IS_EMPTY;
    const uint32_t length = word(DATA_AT + read).load(std::memory_order_relaxed);
    std::memcpy(record, memory_ + DATA_AT + read, length);
    word(READ_AT).store(read + length == SIZE ? 0 : read + length, std::memory_order_release);
    benchmark::DoNotOptimize(record);
    return QZ_SUCCESS;
  }

 private:
  std::atomic_ref<uint32_t> word(size_t offset) {
    return std::atomic_ref(*reinterpret_cast<uint32_t*>(memory_ + offset));
  }

  std::byte* memory_;
  uint32_t written_ = 0;
  platform::CriticalSection lock_;
};

enum class Reader { library, floor };

}  // namespace bench
