#include "core/queues/rx_queue.h"

#include <new>

#include "core/text.h"

OwnedRxQueue allocRxQueue(uint32_t capacity, uint32_t kind) {
  constexpr uint32_t MAX_CAPACITY = 32768;
  constexpr size_t HEADER_ROOM = 128;
  constexpr size_t PAGE = 4096;
  if (capacity > MAX_CAPACITY || kind != RX_QUEUE_KIND) return nullptr;

  const size_t size = (capacity * sizeof(s_qz_bus_event) + HEADER_ROOM + PAGE - 1) / PAGE * PAGE;
  void* memory = ::operator new(size, std::nothrow);
  if (memory == nullptr) return nullptr;

  OwnedRxQueue queue(new (memory) s_canio_rx_queue{});
  queue->kind = RX_QUEUE_KIND;
  queue->entrySize = sizeof(s_qz_bus_event);
  queue->word8 = 1;
  queue->word16 = 1;
  copyText(queue->signature, "kintor rx q 3.0");
  queue->capacity = capacity;
  return queue;
}

void freeRxQueue(s_canio_rx_queue* queue) { ::operator delete(queue); }

uint32_t rxQueueLevel(const s_canio_rx_queue& queue) {
  return ringDistance(queue.readIndex.load(), queue.writeIndex.load(), queue.capacity);
}

bool rxQueueWrite(s_canio_rx_queue& queue, const s_qz_bus_event& event) {
  const uint32_t write = queue.writeIndex.load();
  const uint32_t next = write + 1 >= queue.capacity ? 0 : write + 1;
  if (next == queue.readIndex.load()) return false;
  std::memcpy(queue.entry(write), &event, sizeof event);
  queue.writeIndex.publish(next);
  return true;
}
