#include "buses/lin/receiver.h"

#include "buses/lin/datagram.h"
#include "core/channels/channel_list.h"
#include "ports/port_table.h"
#include "ports/receive/notification.h"
#include "ports/receive/receive.h"

namespace {

using platform::WaitResult;

constexpr uint32_t STACK_SIZE = 4096;
constexpr uint32_t DRIVER_WAIT_MS = 1;
constexpr uint32_t STOP_WAIT_MS = 10;
constexpr int EXTRA_STOP_WAITS = 10;
constexpr int STOP_WAITS_AT_UNLOAD = 500;

}  // namespace

LinReceiver::LinReceiver(uint32_t portHandle) : portHandle_(portHandle) {
  for (uint32_t index = 0; index < channels_.size(); ++index)
    channels_[index] = canio_get_lin_context(index);
}

std::unique_ptr<LinReceiver> LinReceiver::start(uint32_t portHandle, uint32_t queueSize) {
  std::unique_ptr<LinReceiver> self(new LinReceiver(portHandle));
  for (auto* event : {&self->rxQueue_.event, &self->driverEvent_, &self->statusQueue_.event}) {
    *event = platform::createEvent();
    if (!*event) return nullptr;
  }

  const QZstatus status = kcanSetNotification(portHandle, self->driverEvent_.get(), 1);
  TRACE(LIN_ADVANCED, "SetNotification PH: '%d', QZstatus: %d\n", portHandle, status);

  for (LinQueue* queue : {&self->rxQueue_, &self->statusQueue_}) {
    queue->ring = allocRxQueue(queueSize, RX_QUEUE_KIND);
    if (!queue->ring) return nullptr;
  }

  self->thread_ = platform::startThread(self->routine_, STACK_SIZE);
  if (!self->thread_) return nullptr;
  platform::setThreadPriority(self->thread_.get(), platform::TIME_CRITICAL_PRIORITY);
  return self;
}

// Without the guard, which a thread that was killed at the end of the process may hold for ever.
bool LinReceiver::stop() {
  running_ = false;
  platform::setEvent(driverEvent_.get());
  for (int extraWaits = 0; extraWaits <= EXTRA_STOP_WAITS; ++extraWaits) {
    if (!awaitLeaving()) continue;
    TRACE(LIN_BASIC, "ClosePort: close thread after '%d' 10ms times\n", extraWaits);
    return true;
  }
  TRACE(LIN_BASIC, "***ClosePort: Error closing thread\n");
  return false;
}

void LinReceiver::stopAtAnyCost() {
  running_ = false;
  for (int waits = 0; waits < STOP_WAITS_AT_UNLOAD; ++waits) {
    if (awaitLeaving()) return;
  }
  platform::terminateThread(thread_.get());
  platform::waitFor(thread_.get(), STOP_WAITS_AT_UNLOAD * STOP_WAIT_MS);
}

bool LinReceiver::hasEnded() const {
  return platform::waitFor(thread_.get(), 0) == WaitResult::signalled;
}

// A thread cannot end while the loader's lock is held, as it is during an unload. It can get out
// of the library, though, and that is all that is needed.
bool LinReceiver::awaitLeaving() const {
  return platform::waitFor(thread_.get(), STOP_WAIT_MS) == WaitResult::signalled ||
         (routine_.hasReturned && platform::isOutsideLibrary(thread_.get()));
}

void LinReceiver::linThread(void* receiver) {
  LinReceiver& self = *static_cast<LinReceiver*>(receiver);
  TRACE(LIN_ADVANCED, "Starting Thread PH: %d\n", self.portHandle_);
  while (self.running_) {
    if (platform::waitFor(self.driverEvent_.get(), DRIVER_WAIT_MS) != WaitResult::signalled)
      continue;
    while (self.moveOneEvent()) {
    }
  }
  TRACE(LIN_BASIC, "Ending Thread PH: %d\n", self.portHandle_);
}

// The guard covers the whole move, so a flush never misses an event that is between two queues.
bool LinReceiver::moveOneEvent() {
  const RxGuard guard(portHandle_);
  if (!running_) return false;  // The handle may be another port's by now.

  s_qz_bus_event event;
  uint32_t count = 1;
  if (kcanReceive(portHandle_, &count, &event) != QZ_SUCCESS) return false;
  route(event);
  return true;
}

void LinReceiver::route(const s_qz_bus_event& event) {
  if (event.tag != LIN_TAG_FROM_DEVICE) return store(rxQueue_, event);

  switch (opcodeOf(event)) {
    case LinReport::YesNo:
    case LinReport::LIansE:
    case LinReport::LImodel:
    case LinReport::LIstatus:
    case LinReport::state:
    case LinReport::LIFSMerr:
      return store(statusQueue_, event);
    case LinReport::LIrcvErrS:
    case LinReport::noAnswer:
    case LinReport::LIrcvErrL:
    case LinReport::syncError:
    case LinReport::message:
    case LinReport::LICRCinfo:
    case LinReport::LIsleepME:
    case LinReport::LIwakeupE:
      return store(rxQueue_, event);
    case LinReport::highSpeedCapable:
      if (LinChannelContext* channel = channels_[event.channelIndex])
        channel->highSpeedCapable.set();
      return;
    default:
      TRACE(LIN_ADVANCED, "linThread PH: %d, dropped opcode 0x%x\n", portHandle_,
            event.tagData.raw[0]);
  }
}

// A full queue drops the new event, and signals all the same.
void LinReceiver::store(LinQueue& queue, const s_qz_bus_event& event) const {
  const bool queueStat = rxQueueWrite(*queue.ring, event);
  platform::setEvent(queue.event.get());
  TRACE(LIN_ADVANCED, "linThread PH: %d, tag: %d, opcode: 0x%x, queueStat: %d\n", portHandle_,
        event.tag, event.tagData.raw[0], queueStat);
}
