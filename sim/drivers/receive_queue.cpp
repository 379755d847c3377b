#include "sim/drivers/receive_queue.h"

#include "sim/drivers/codes.h"
#include "sim/machine/host.h"

namespace sim {
namespace {

constexpr uint32_t MAX_CAPACITY = 0x4000000;

struct QueueLink {
  std::shared_ptr<ReceiveQueue> owned;
  std::weak_ptr<ReceiveQueue> used;
  uint64_t id = 0;
};

struct QueueDirectory {
  std::map<uint64_t, std::weak_ptr<ReceiveQueue>> queues;
  uint64_t nextId = 0x5100000001;  // Wider than 32 bits, so that a cut id finds nothing.
};

Handler sizeQueue(RingFormat format) {
  return [format](Request& request) {
    uint32_t capacity = request.in.u32(0);
    if (format == RingFormat::records) capacity &= ~3U;  // Length words never straddle the wrap.
    if (capacity < 2 || capacity > MAX_CAPACITY) return request.fail(error::INVALID_PARAMETER);
    createQueue(request.file, format, capacity);
  };
}

Handler withQueue(void (*handler)(Request&, ReceiveQueue&)) {
  return [handler](Request& request) {
    ReceiveQueue* queue = queueOf(request.file);
    if (queue == nullptr) return request.fail(error::NOT_READY);
    handler(request, *queue);
  };
}

void connect(Request& request) {
  if (!connectQueue(request.file, request.in.u64(0))) request.fail(error::INVALID_PARAMETER);
}

void tellId(Request& request, ReceiveQueue& /*queue*/) {
  request.out.setU64(0, queueId(request.file));
}

void map(Request& request, ReceiveQueue& queue) { request.out.setU64(0, queue.ring.address()); }

void flush(Request& /*request*/, ReceiveQueue& queue) { queue.ring.flush(); }

void tellLevel(Request& request, ReceiveQueue& queue) { request.out.setU32(0, queue.ring.level()); }

void watch(Request& request, ReceiveQueue& queue) {
  if (!queue.setNotification(request.in.get<Handle>(0), request.in.u32(8))) {
    request.fail(error::INVALID_HANDLE);
  }
}

}  // namespace

bool ReceiveQueue::push(ByteView bytes) {
  const Lock lock;
  if (!ring.push(bytes)) return false;
  // The reader may have taken the entry already; it reached level 1 all the same.
  if (signal_ && (level_ <= 1 || ring.level() >= level_)) signal_();
  return true;
}

bool ReceiveQueue::setNotification(Handle event, uint32_t level) {
  const Lock lock;
  std::function<void()> signal = host::referenceEvent(event);
  if (!signal) return false;
  signal_ = std::move(signal);
  level_ = level;
  return true;
}

void serveReceiveQueues(DeviceObject& object) {
  object.on(code::SET_QUEUE_MODE, 8, 8);
  object.on(code::SET_QUEUE_SIZE_OTHER, 4, 4, sizeQueue(RingFormat::events));
  object.on(code::SET_QUEUE_SIZE_3, 4, 4, sizeQueue(RingFormat::events));
  object.on(code::SET_QUEUE_SIZE_4, 4, 4, sizeQueue(RingFormat::records));
  object.on(code::GET_QUEUE_ID, 8, 8, withQueue(tellId));
  object.on(code::PAIR_QUEUE, 8, 8, connect);
  object.on(code::CONNECT_QUEUE, 48, 48, connect);
  object.on(code::MAP_QUEUE, 8, 8, withQueue(map));
  object.on(code::FLUSH_QUEUE, 0, 0, withQueue(flush));
  object.on(code::GET_QUEUE_LEVEL, 4, 4, withQueue(tellLevel));
  object.on(code::SET_NOTIFICATION, 16, 16, withQueue(watch));
}

ReceiveQueue* queueOf(File& file) {
  const Lock lock;
  return file.state<QueueLink>().used.lock().get();
}

ReceiveQueue& queueOf(const DeviceObject& object) {
  const Lock lock;
  for (File* file : object.files()) {
    if (ReceiveQueue* queue = queueOf(*file)) return *queue;
  }
  halt("no port has a receive queue on " + object.name());
}

ReceiveQueue& createQueue(File& owner, RingFormat format, uint32_t capacity) {
  const Lock lock;
  auto& directory = shared<QueueDirectory>();
  std::erase_if(directory.queues, [](const auto& entry) { return entry.second.expired(); });
  const auto queue = std::make_shared<ReceiveQueue>(format, capacity);
  const uint64_t id = directory.nextId++;
  directory.queues[id] = queue;
  owner.state<QueueLink>() = {queue, queue, id};
  return *queue;
}

uint64_t queueId(File& file) {
  const Lock lock;
  return queueOf(file) != nullptr ? file.state<QueueLink>().id : 0;
}

bool connectQueue(File& file, uint64_t id) {
  const Lock lock;
  const std::weak_ptr<ReceiveQueue>& queue = shared<QueueDirectory>().queues[id];
  if (queue.expired()) return false;
  auto& link = file.state<QueueLink>();
  link.used = queue;
  link.id = id;
  return true;
}

}  // namespace sim
