// The thread that sorts a LIN port's driver queue into answers for the library and events for the
// application, with all that it shares with the rest of the library.
//
// The thread takes no lock but the port's `RxGuard`, and is the only writer of the two queues. All
// the functions here are for the holder of the API lock, who is their only reader.
#pragma once

#include <array>
#include <atomic>
#include <memory>

#include "core/channels/lin_channel_context.h"
#include "core/queues/rx_queue.h"
#include "platform/event.h"
#include "platform/thread.h"

// A queue, and the event that tells of each arrival.
struct LinQueue {
  OwnedRxQueue ring;
  platform::UniqueHandle event;
};

// Must not be destroyed before `stop` has succeeded.
class LinReceiver {
 public:
  // Null when an event, a queue or the thread cannot be had.
  static std::unique_ptr<LinReceiver> start(uint32_t portHandle, uint32_t queueSize);

  // Whether the thread has left the library's code in time. If not, it has done with the port all
  // the same: once it has the guard again, it finds itself stopped. May be called again.
  bool stop();
  // For the unload, after which there is no code left for a late thread to run.
  void stopAtAnyCost();

  bool isRunning() const { return running_; }
  // True without a `stop` when the process is ending: Windows has then killed the thread.
  bool hasEnded() const;

  LinQueue& rxQueue() { return rxQueue_; }
  LinQueue& statusQueue() { return statusQueue_; }

 private:
  explicit LinReceiver(uint32_t portHandle);

  bool awaitLeaving() const;

  // On the thread.
  static void linThread(void* receiver);
  bool moveOneEvent();
  void route(const s_qz_bus_event& event);
  void store(LinQueue& queue, const s_qz_bus_event& event) const;

  const uint32_t portHandle_;
  // By the one byte in which an event names its channel. The thread must keep out of the channel
  // list, which may grow under it; the records themselves never move.
  std::array<LinChannelContext*, 256> channels_{};
  std::atomic<bool> running_{true};
  LinQueue rxQueue_;
  LinQueue statusQueue_;
  platform::UniqueHandle driverEvent_;
  platform::ThreadRoutine routine_{.run = linThread, .context = this};
  platform::UniqueHandle thread_;
};

// Takes the oldest entry. False when there is none.
inline bool linQueueRead(LinQueue& queue, s_qz_bus_event& event) {
  return rxQueueRead(*queue.ring, {&event, 1}) == 1U;
}
