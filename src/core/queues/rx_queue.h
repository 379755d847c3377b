// Receive queues of format 3: rings of 48-byte events, mapped from a driver or made by the library.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

#include "core/queues/ring_position.h"
#include "kqzapi/event.h"

constexpr uint32_t RX_QUEUE_KIND = 3;

// The entries follow this header. One of them always stays free.
struct s_canio_rx_queue {
  uint32_t kind;
  uint32_t entrySize;
  uint32_t word8;
  uint32_t word12;
  uint32_t word16;
  uint16_t word20;
  uint16_t word22;
  char signature[24];
  uint8_t bytes48[12];
  RingPosition writeIndex;
  RingPosition readIndex;
  uint32_t capacity;
  uint32_t word72;

  std::byte* entry(uint32_t index) {
    return reinterpret_cast<std::byte*>(this + 1) + size_t{index} * entrySize;
  }
};
static_assert(sizeof(s_canio_rx_queue) == 76 && offsetof(s_canio_rx_queue, writeIndex) == 60);

void freeRxQueue(s_canio_rx_queue* queue);

struct RxQueueDeleter {
  void operator()(s_canio_rx_queue* queue) const { freeRxQueue(queue); }
};
using OwnedRxQueue = std::unique_ptr<s_canio_rx_queue, RxQueueDeleter>;

// Null for more than 32,768 entries, for another kind than 3, and when memory runs out.
OwnedRxQueue allocRxQueue(uint32_t capacity, uint32_t kind);

// The number of events waiting.
uint32_t rxQueueLevel(const s_canio_rx_queue& queue);

// The reader drops all that is waiting.
inline void rxQueueFlush(s_canio_rx_queue& queue) {
  queue.readIndex.publish(queue.writeIndex.load());
}

// The writer of a queue from `allocRxQueue` adds an event. False when the queue is full.
bool rxQueueWrite(s_canio_rx_queue& queue, const s_qz_bus_event& event);

// Copies one whole entry of the ring into the caller's event, as the driver wrote it. An object,
// not a function, so that each way of copying gets a loop of its own.
inline constexpr auto copyEventAsWritten = [](s_qz_bus_event& event, const std::byte* entry) {
  std::memcpy(&event, entry, sizeof event);
};

// Takes as many events as are waiting and fit, oldest first, each with `copy (event, entry)`, and
// answers their number. An entry shorter than an event reaches `copy` padded with zeroes. A queue
// whose positions lie outside its ring is emptied instead, and gives nothing.
template <typename Copy>
std::optional<uint32_t> rxQueueRead(s_canio_rx_queue& queue, std::span<s_qz_bus_event> events,
                                    Copy copy) {
  const uint32_t write = queue.writeIndex.load();
  uint32_t read = queue.readIndex.load();
  if (read == write) return 0;
  const uint32_t capacity = queue.capacity;
  if (read >= capacity || write >= capacity) [[unlikely]] {
    rxQueueFlush(queue);
    return std::nullopt;
  }

  const auto count =
      static_cast<uint32_t>(std::min<size_t>(events.size(), ringDistance(read, write, capacity)));
  const std::byte* entries = queue.entry(0);
  const auto take = [&](size_t entrySize) {
    const std::byte* entry = entries + read * entrySize;
    for (s_qz_bus_event& event : events.first(count)) {
      if (entrySize >= sizeof event) {
        copy(event, entry);
      } else {
        std::array<std::byte, sizeof event> padded{};
        std::memcpy(padded.data(), entry, entrySize);
        copy(event, padded.data());
      }
      entry += entrySize;
      if (++read == capacity) [[unlikely]] {
        read = 0;
        entry = entries;
      }
    }
  };
  // Drivers write entries of the very size of an event. For that size the compiler knows the step,
  // and moves each event in its widest moves.
  if (const size_t entrySize = queue.entrySize; entrySize == sizeof(s_qz_bus_event)) [[likely]] {
    take(sizeof(s_qz_bus_event));
  } else {
    take(entrySize);
  }
  queue.readIndex.publish(read);
  return count;
}

inline std::optional<uint32_t> rxQueueRead(s_canio_rx_queue& queue,
                                           std::span<s_qz_bus_event> events) {
  return rxQueueRead(queue, events, copyEventAsWritten);
}
