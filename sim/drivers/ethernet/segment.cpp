/*
 * Plays a switch segment on which handles open ports and exchange frames. The constructor joins
 * the segment to a list that all devices share under the network's name, fills the reply tables
 * and registers the request handlers. What a handle may do rests on its own state: to receive it
 * needs a queue, an open port and to be active, and to send it must be active and have opened the
 * port it names. The ways to send meet in `send`, which gathers a record for each receiving port,
 * checks the room in the queues and only then delivers.
 */
#include "sim/drivers/ethernet/segment.h"

#include <algorithm>
#include <bit>
#include <map>

#include "sim/drivers/receive_queue.h"

namespace sim {
namespace {

enum Code : uint32_t {
  ACTIVATE = 0xD000209C,
  DEACTIVATE = 0xD00020A0,
  ADD_VIRTUAL_PORT = 0xD00020A4,
  OPEN_VIRTUAL_PORT = 0xD00020A8,
  CONNECT_MEASUREMENT_POINT = 0xD00020AC,
  SEND_BY_COPY = 0xD00020B4,
  SEND_BY_REFERENCE = 0xD00020B7,
  SEGMENT_TABLE = 0xD00020D4,
  MAC_ADDRESS = 0xD0002104,
  CHANNEL_STATUS = 0xD0002108,
  VIRTUAL_PORT_CLOCK = 0xD0002118,
  PORT_CLOCK = 0xD000211C,
  PORT_MAP = 0xD0002128,
  SET_APPLICATION_NAME = 0xD000212C,
  SWITCH_TABLE = 0xD0002130,
  CREATE_PIPE = 0xD0002198,
  PIPE_SEND = 0xD000219C,
  CLOSE_PIPE = 0xD00021A4,
  FLUSH_PIPE = 0xD00021A8,
  CLOCK_IDS = 0xD00021B8,
  CONFIGURE_PIPE = 0xD00021C4,
};

constexpr uint32_t ALREADY_EXISTS = 183;
constexpr uint32_t QUEUE_IS_FULL = error::status(11);
constexpr uint16_t UNUSED_ENTRY = 0xFFFF;
constexpr size_t DESCRIPTOR_SIZE = 16;

struct Endpoint {
  uint16_t tag;
  uint32_t parameter;
};

// What a handle has opened on its segment.
struct SegmentUser {
  std::map<uint16_t, Endpoint> endpoints;  // By port id.
  std::map<uint32_t, uint16_t> pipes;      // From the pipe's id to that of its virtual port.
};

struct Wiring {
  // Segments keep a reference to their list, which holds because a std::map leaves its elements in
  // place when others are added.
  std::map<std::string, std::vector<Segment*>> networks;
  std::map<uint64_t, File*> waitingForQueue;
  uint64_t nextWaitingId = 0x5200000001;
  uint8_t nextMacAddress = 1;
};

ChannelUser& userOf(Request& request) { return request.file.state<ChannelUser>(); }
SegmentUser& openedBy(Request& request) { return request.file.state<SegmentUser>(); }

// Fills a table of ports, whose entries begin with the name and the id.
void listPorts(Bytes& table, size_t offset, size_t entrySize, size_t entryCount,
               const std::vector<std::string>& names, uint16_t firstId) {
  for (size_t index = 0; index < entryCount; ++index, offset += entrySize) {
    const bool used = index < names.size();
    if (used) table.setText(offset, names[index]);
    table.setU16(offset + 32, used ? static_cast<uint16_t>(firstId + index) : UNUSED_ENTRY);
  }
}

// Opens the port whose id the request names, if one of the table's entries has that id.
Handler opener(const Bytes& table, size_t offset, size_t entryCount, uint16_t tag) {
  // The table is held by reference, so it must outlive the handler, and ids changed in it later
  // count at once.
  return [=, &table](Request& request) {
    const uint16_t id = request.in.u16(8);
    // An added virtual port is not in the table, so a port that the handle already has counts as
    // known. Opening it again replaces its tag and parameter.
    bool known = openedBy(request).endpoints.contains(id);
    for (size_t index = 0; index < entryCount; ++index)
      known |= table.u16(offset + index * 108 + 32) == id;
    if (!known) return request.fail(error::INVALID_PARAMETER);
    openedBy(request).endpoints[id] = {tag, request.in.u32(12)};
  };
}

void requirePipe(Request& request) {
  if (!openedBy(request).pipes.contains(request.in.u32(8))) request.fail(error::INVALID_PARAMETER);
}

void failOn(Request& request, uint32_t windowsError) {
  if (windowsError != error::NONE) request.fail(windowsError);
}

}  // namespace

// The header takes 16 bytes, with the whole size at 0 and the size of the words at 8. One word and
// an event of 132 bytes make a record of 152, with the event at 20.
Bytes networkRecord(ByteView event, const std::vector<uint32_t>& words) {
  const auto wordBytes = static_cast<uint32_t>(words.size() * 4);
  Bytes record(16 + wordBytes + event.size());
  record.setU32(0, static_cast<uint32_t>(record.size())).setU32(8, wordBytes);
  for (size_t index = 0; index < words.size(); ++index) record.setU32(16 + index * 4, words[index]);
  return record.setBytes(16 + wordBytes, event);
}

Segment::Segment(Device& device, const std::string& network, const SegmentPlan& plan,
                 uint32_t number, uint32_t firstChannel)
    : DeviceObject(device.name() + "seg" + std::to_string(number), device),
      table(20852),
      portMap(8616),
      clockIds(plan.clockIds),
      device_(device),
      number_(number),
      network_(shared<Wiring>().networks[network]) {
  // From here on, each send on the network goes through this address, so the segment must not move
  // or go away before the last one.
  network_.push_back(this);
  describe(plan, firstChannel);
  serveDescription();
  serveUsers();
  serveSharedQueues();
  servePorts();
  serveFrames();
  servePipes();
}

uint64_t Segment::timeFor(File& user) const {
  const Lock lock;
  return device_.time() - user.state<ChannelUser>().clockOffset;
}

// On segment 2, the port at index 1 gets 0x200 + 0x20 + 1 = 0x221. Sixteen ids fit before those of
// the next segment begin.
uint16_t Segment::idFrom(uint16_t first, size_t index) const {
  return static_cast<uint16_t>(first + number_ * 0x10 + index);
}

void Segment::describe(const SegmentPlan& plan, uint32_t firstChannel) {
  constexpr uint32_t ALL_QUEUE_MODES = 0x7;
  table.setText(8, plan.name).setU32(20776, device_.card.u32(64));
  table.setU32(20780, device_.card.u32(112)).setU32(20784, ALL_QUEUE_MODES);
  // The parts of the table adjoin: 64 entries of 108 bytes from 40 end at 6952, and 128 more end
  // at 20776.
  listPorts(table, 40, 108, 64, plan.virtualPorts, idFrom(FIRST_VIRTUAL_PORT_ID, 0));
  listPorts(table, 6952, 108, 128, plan.ports, idFrom(FIRST_PORT_ID, 0));
  for (uint32_t index = 0; index < plan.ports.size(); ++index) {
    const size_t entry = 6952 + size_t{index} * 108;
    table.setU32(entry + 40, firstChannel + index).setU32(entry + 52, clockIds.empty() ? 0 : 1);
  }

  // Here entries take 68 bytes: 64 of them end at 4352, and 128 more at 13056, where the name
  // stands. The reference lasts only until `switches` grows.
  Bytes& ownSwitch = switches.emplace_back(13160).setText(13056, plan.name);
  listPorts(ownSwitch, 0, 68, 64, plan.virtualPorts, idFrom(FIRST_VIRTUAL_PORT_ID, 0));
  listPorts(ownSwitch, 4352, 68, 128, plan.ports, idFrom(FIRST_PORT_ID, 0));
}

void Segment::serveDescription() {
  on(SEGMENT_TABLE, 20852, 20852, [this](Request& request) { request.out.setBytes(0, table); });
  on(PORT_MAP, 8616, 8616, [this](Request& request) { request.out.setBytes(0, portMap); });
  on(SWITCH_TABLE, 13160, 13160, [this](Request& request) {
    // A caller can count up from 0 until this error ends the list.
    if (request.in.u32(13120) >= switches.size()) return request.fail(error::NO_MORE_ITEMS);
    request.out.setBytes(0, switches[request.in.u32(13120)]);
  });
  // The reply has room for 52 ids of 4 bytes from offset 12.
  on(CLOCK_IDS, 220, 220, [this](Request& request) {
    request.out.setU32(8, static_cast<uint32_t>(clockIds.size()));
    for (size_t index = 0; index < clockIds.size(); ++index)
      request.out.setU32(12 + index * 4, clockIds[index]);
  });
  for (const uint32_t clockCode : {VIRTUAL_PORT_CLOCK, PORT_CLOCK}) {
    on(clockCode, 56, 56, [this](Request& request) {
      if (device_.clockIdentity.size() == 0) return request.fail(error::INVALID_FUNCTION);
      request.out.setBytes(12, device_.clockIdentity);
    });
  }
}

void Segment::serveUsers() {
  serveHandleClock(*this, device_);
  on(code::SYNC_PULSE, 4, 4);
  on(code::SET_PORT_OPTION, 16, 16);
  on(SET_APPLICATION_NAME, 96, 96, [this](Request& request) {
    const std::string wanted = request.in.text(8, 64);
    // Names must differ only among the handles of this segment. A handle may repeat its own name,
    // and a refused one keeps the name it had.
    for (File* other : files()) {
      if (other != &request.file && other->state<ChannelUser>().name == wanted)
        return request.fail(ALREADY_EXISTS);
    }
    userOf(request).name = wanted;
  });
  on(ACTIVATE, 40, 40, [](Request& request) { userOf(request).active = true; });
  on(DEACTIVATE, 40, 40, [](Request& request) {
    userOf(request).active = false;
    // Added ports go with the activity, while those opened from the table stay open for the next
    // activation.
    std::erase_if(openedBy(request).endpoints,
                  [](const auto& entry) { return entry.first >= FIRST_ADDED_PORT_ID; });
  });
  on(MAC_ADDRESS, 14, 14, [](Request& request) {
    // The two reads cover the six address bytes. All zero asks for a new address, whose last byte
    // comes from a counter shared by all devices.
    const bool isRelease = request.in.u32(8) != 0 || request.in.u16(12) != 0;
    if (!isRelease) request.out.setU8(8, 0x02).setU8(13, shared<Wiring>().nextMacAddress++);
  });
}

// The other way round from a channel: the handle that wants to join tells an id, and the queue's
// owner is given it.
void Segment::serveSharedQueues() {
  serveReceiveQueues(*this);
  on(code::GET_QUEUE_ID, 8, 8, [](Request& request) {
    auto& wiring = shared<Wiring>();
    request.out.setU64(0, wiring.nextWaitingId);
    wiring.waitingForQueue[wiring.nextWaitingId++] = &request.file;
  });
  on(code::CONNECT_QUEUE, 48, 48, [](Request& request) {
    // Taking the id out makes it good for one attempt, even if a later condition fails.
    const auto joining = shared<Wiring>().waitingForQueue.extract(request.in.u64(0));
    if (!joining || request.in.u32(8) != 4 ||
        !connectQueue(*joining.mapped(), queueId(request.file)))
      request.fail(error::INVALID_PARAMETER);
  });
  // Without this, a later CONNECT_QUEUE could reach a closed handle through an id it left waiting.
  onClose([](File& file) {
    std::erase_if(shared<Wiring>().waitingForQueue,
                  [&](const auto& entry) { return entry.second == &file; });
  });
}

void Segment::servePorts() {
  on(OPEN_VIRTUAL_PORT, 48, 48, opener(table, 40, 64, TAG_FRAME_AT_VIRTUAL_PORT));
  on(CONNECT_MEASUREMENT_POINT, 48, 48, opener(table, 6952, 128, TAG_FRAME_AT_MEASUREMENT_POINT));
  on(ADD_VIRTUAL_PORT, 80, 80, [this](Request& request) {
    if (userOf(request).active) return request.fail(error::ACCESS_DENIED);
    // The id is the same at each call, so a handle has at most one added port here, and a second
    // call replaces its parameter. Other handles can hold the same id, since endpoints belong to
    // the handle.
    const uint16_t id = idFrom(FIRST_ADDED_PORT_ID, 0);
    openedBy(request).endpoints[id] = {TAG_FRAME_AT_VIRTUAL_PORT, request.in.u32(44)};
    request.out.setU16(40, id);
  });
  on(CHANNEL_STATUS, 40, 40, [this](Request& request) {
    ReceiveQueue* queue = queueOf(request.file);
    if (queue == nullptr || !userOf(request).active) return request.fail(error::ACCESS_DENIED);
    queue->push(networkRecord(newEvent(request.file, TAG_CHANNEL_STATUS, 64)));
  });
}

void Segment::serveFrames() {
  on(SEND_BY_COPY, 1650, 1650, [this](Request& request) {
    const ByteView in = request.in;
    failOn(request, send(request.file, in.u16(8), in.u32(0), in.slice(50, in.u16(18))));
  });
  on(SEND_BY_REFERENCE, ANY_SIZE, ANY_SIZE, [this](Request& request) { sendByReference(request); });
}

void Segment::servePipes() {
  on(CREATE_PIPE, 60, 60, [](Request& request) {
    auto& pipes = openedBy(request).pipes;
    // The lowest free id is taken: with 1 and 2 open, closing 1 makes it the next one given.
    uint32_t id = 1;
    while (pipes.contains(id)) ++id;
    pipes[id] = request.in.u16(16);
    // The word at 12 is rounded up to a multiple of 64: 100 becomes 128, and 128 stays.
    request.out.setU32(8, id).setU32(12, (request.in.u32(12) + 63) & ~63U);
  });
  on(FLUSH_PIPE, 12, 12, requirePipe);
  on(CONFIGURE_PIPE, 40, 40, requirePipe);
  on(CLOSE_PIPE, 12, 12, requirePipe);
  after(CLOSE_PIPE, [](Request& request) { openedBy(request).pipes.erase(request.in.u32(8)); });
  on(PIPE_SEND, 1676, 1676, requirePipe);
  after(PIPE_SEND, [this](Request& request) {
    const ByteView in = request.in;
    failOn(request, send(request.file, in.u16(12), in.u32(0), in.slice(74, in.u16(22))));
  });
}

// Fails only when it cannot take the first frame.
void Segment::sendByReference(Request& request) const {
  const size_t size = request.in.size();
  const bool isSingle = size == DESCRIPTOR_SIZE && request.out.size() == DESCRIPTOR_SIZE;
  const bool isBatch = size != 0 && size % DESCRIPTOR_SIZE == 0 && request.out.size() == 0;
  if (!isSingle && !isBatch) return request.refuseSize();

  // `returned` is both the position and the count of bytes taken. If the third of three
  // descriptors fails, the request still succeeds and tells 32; if the first fails, it tells 0 and
  // passes the error on.
  for (request.returned = 0; request.returned < size; request.returned += DESCRIPTOR_SIZE) {
    const ByteView descriptor = request.in.slice(request.returned, DESCRIPTOR_SIZE);
    // The descriptor begins with an address in this process. The memory there must be readable for
    // the 40-byte header and the data after it, whose length the header holds at 8. The cast
    // compiles only with 64-bit pointers.
    const auto* frame = std::bit_cast<const uint8_t*>(descriptor.u64(0));
    const ByteView data(frame + 40, ByteView(frame, 40).u16(8));
    const uint32_t fault = send(request.file, descriptor.u16(8), descriptor.u32(12), data);
    if (fault == error::NONE) continue;
    if (request.returned == 0) request.fail(fault);
    return;
  }
}

uint32_t Segment::send(File& sender, uint16_t portId, uint32_t userHandle, ByteView data) const {
  if (!sender.state<ChannelUser>().active) return error::ACCESS_DENIED;
  if (!sender.state<SegmentUser>().endpoints.contains(portId)) return error::INVALID_PARAMETER;

  std::vector<std::pair<ReceiveQueue*, Bytes>> deliveries;
  // Several receiving ports can feed one queue, so room is checked against the running sum: two
  // records of 152 bytes need 304.
  std::map<ReceiveQueue*, size_t> bytesFor;
  for (const Segment* segment : network_) {
    for (File* file : segment->files()) {
      ReceiveQueue* queue = queueOf(*file);
      if (queue == nullptr || !file->state<ChannelUser>().active) continue;
      for (const auto& [id, endpoint] : file->state<SegmentUser>().endpoints) {
        // Only the sending port itself is left out. The sender's other ports get the frame, and so
        // does another handle's port of the same id.
        if (file == &sender && id == portId) continue;
        // The receiver's segment stamps the event, so its time follows the receiving device and
        // handle, not the sender.
        Bytes event = segment->newEvent(*file, endpoint.tag, 72 + data.size());
        event.setU32(32, userHandle).setU16(36, static_cast<uint16_t>(data.size()));
        deliveries.emplace_back(queue,
                                networkRecord(event.setBytes(72, data), {endpoint.parameter}));
        if (!queue->ring.hasRoomFor(bytesFor[queue] += deliveries.back().second.size()))
          return QUEUE_IS_FULL;
      }
    }
  }
  // Nothing is pushed before this point, so one full queue leaves the others untouched. Without
  // any receiver the send still succeeds.
  for (const auto& [queue, record] : deliveries) queue->push(record);
  return error::NONE;
}

Bytes Segment::newEvent(File& user, uint16_t tag, size_t size) const {
  // Sizes are rounded up to a multiple of 4: 72 + 61 = 133 bytes become 136. The true data length
  // therefore has to stand in the event on its own.
  const auto alignedSize = static_cast<uint32_t>(size + 3) & ~3U;
  return Bytes(alignedSize).setU32(0, alignedSize).setU16(4, tag).setU64(24, timeFor(user));
}

}  // namespace sim
