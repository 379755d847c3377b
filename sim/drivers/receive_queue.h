// A port's receive queue: the ring, and the event that tells of new entries.
#pragma once

#include <functional>
#include <memory>

#include "sim/drivers/ring.h"
#include "sim/machine/device_object.h"

namespace sim {

class ReceiveQueue {
 public:
  ReceiveQueue(RingFormat format, uint32_t capacity) : ring(format, capacity) {}

  // Into the ring, signalling the event from its level on. False when the ring is full.
  bool push(ByteView bytes);
  // False when the handle is no event.
  bool setNotification(Handle event, uint32_t level);

  Ring ring;

 private:
  std::function<void()> signal_;
  uint32_t level_ = 1;
};

// Serves the channel drivers' requests that size, connect, map, flush and watch a queue.
void serveReceiveQueues(DeviceObject& object);

// The queue that a handle's events go to, its own or the one it is connected to; null for none.
ReceiveQueue* queueOf(File& file);
// That of the object's oldest handle which has one. Halts when none has.
ReceiveQueue& queueOf(const DeviceObject& object);

// For drivers whose queues have requests of their own. A queue goes when its owner is closed.
ReceiveQueue& createQueue(File& owner, RingFormat format, uint32_t capacity);
uint64_t queueId(File& file);  // 0 without a queue.
bool connectQueue(File& file, uint64_t id);

}  // namespace sim
