/*
 * Simulates CAN buses that join channels, and the requests that a channel's CAN controller
 * answers. A frame, sent by a port or injected without a sender, is encoded for each port
 * concerned as an event or a record, whichever its queue holds, and then goes into all the queues
 * or none. The requests change the CanUser state of one file, which decides what that port hears.
 * Buses and chip states are shared in CanWorld. A channel needs connect to exchange frames and
 * serveCanController to answer requests; neither calls the other.
 */
#include "sim/drivers/can_bus.h"

#include <algorithm>
#include <array>

#include "sim/drivers/device.h"
#include "sim/drivers/receive_queue.h"
#include "sim/machine/clock.h"

namespace sim {
namespace {

// Longer than the 8,192 ns that the library rounds time stamps to, so that they keep rising.
constexpr uint64_t FRAME_DURATION = 100'000;

constexpr uint8_t EVENT_MESSAGE = 1;
constexpr uint8_t EVENT_CHIP_STATE = 4;
constexpr uint8_t ENTRY_MESSAGE_3 = 10;
constexpr uint16_t ENTRY_MESSAGE_4 = 0x440;
constexpr uint16_t RECORD_CHIP_STATE = 0x409;

// Why a port hears of a frame, as each interface version says it.
struct Report {
  // Added to the flags of an event. A record gives the reason by its tag instead.
  uint16_t eventFlag;
  uint16_t recordTag;
  uint32_t recordDlcOffset;
  uint32_t recordDataOffset;
};
constexpr Report RECEIVED{0x00, 0x400, 58, 64};
constexpr Report REQUESTED{0x80, 0x403, 40, 44};
constexpr Report CONFIRMED{0x40, 0x404, 58, 64};

// For one kind of id. It is closed until it is set; ranges then override it, the latest first.
class Filter {
 public:
  // Drops the earlier ranges, so ranges must be added after this. Only the bits set in the mask
  // must match: with code 0x100 and mask 0x700, id 0x123 passes and 0x223 does not. A mask of 0
  // lets every id through.
  void set(uint32_t code, uint32_t mask) {
    ranges_.clear();
    isSet_ = true;
    code_ = code;
    mask_ = mask;
  }

  void addRange(uint32_t first, uint32_t last, bool accepted) {
    // Goes to the front because accepts stops at the first match. After accepting 0x100 to 0x1FF
    // and then refusing 0x150 to 0x15F, id 0x155 is refused and 0x160 still passes.
    ranges_.insert(ranges_.begin(), {first, last, accepted});
  }

  bool accepts(uint32_t id) const {
    for (const Range& range : ranges_) {
      if (id >= range.first && id <= range.last) return range.accepted;
    }
    return isSet_ && ((id ^ code_) & mask_) == 0;
  }

 private:
  struct Range {
    uint32_t first;
    uint32_t last;
    bool accepted;
  };

  bool isSet_ = false;
  uint32_t code_ = 0;
  uint32_t mask_ = 0;
  std::vector<Range> ranges_;
};

struct CanUser {
  // The flag for extended ids only picks the filter; it stays in the id that is compared.
  Filter& filterFor(uint32_t id) { return (id & CAN_EXTENDED_ID) != 0 ? extended : standard; }

  Filter standard;
  Filter extended;
  // Remembered from the last select request, for the SET_ACCEPTANCE requests that follow.
  bool setsExtended = false;
  bool wantsConfirmations = true;
  bool wantsRequests = false;
  bool wantsChipStates = true;
};

struct CanWorld {
  std::map<uint32_t, CanBus> buses;
  std::map<const Channel*, ChipState> chipStates;
};

struct Delivery {
  ReceiveQueue* queue;
  Bytes bytes;
};

CanUser& userOf(Request& request) { return request.file.state<CanUser>(); }

// Must hold before takesEvents or addDeliveries is called for a file, as both use its queue
// without a null check.
bool isOnBus(File& file) {
  const auto& user = file.state<ChannelUser>();
  return user.active && user.busType == BUS_CAN && queueOf(file) != nullptr;
}

bool takesEvents(File& file) { return queueOf(file)->ring.format() == RingFormat::events; }

// A classic frame is capped at 8 bytes: DLC 13 means 32 bytes with the FD flag but 8 without. A
// remote frame carries none, whatever its DLC.
uint32_t dataLength(const CanFrame& frame) {
  constexpr std::array<uint32_t, 16> LENGTHS = {0, 1,  2,  3,  4,  5,  6,  7,
                                                8, 12, 16, 20, 24, 32, 48, 64};
  if ((frame.flags & CAN_FLAG_REMOTE) != 0) return 0;
  return LENGTHS.at(std::min<size_t>(frame.dlc, (frame.flags & CAN_FLAG_FD) != 0 ? 15 : 8));
}

// Keeps only the remote flag, so a frame from this entry is never FD.
CanFrame decodeVersion3(ByteView entry) {
  return {entry.u32(16), entry.u16(20) & CAN_FLAG_REMOTE, entry.u8(22), entry.slice(32, 8),
          entry.u16(2)};
}

CanFrame decodeVersion4(ByteView entry) {
  const uint32_t flags = entry.u32(12) & (CAN_FLAG_FD | CAN_FLAG_BIT_RATE_SWITCH | CAN_FLAG_REMOTE);
  return {entry.u32(8), flags, entry.u8(16), entry.slice(24, 64)};
}

Bytes encode(const Channel& channel, File& user, const CanFrame& frame, const Report& report) {
  const uint32_t length = dataLength(frame);
  const ByteView data = frame.data.slice(0, std::min<size_t>(length, frame.data.size()));
  // Compares addresses, so callers must pass the constant RECEIVED itself, not a copy. Receivers
  // get 0, while the sender gets its own id back.
  const uint16_t transactionId = &report == &RECEIVED ? 0 : frame.transactionId;
  if (takesEvents(user)) {
    const auto flags = static_cast<uint16_t>(frame.flags | report.eventFlag);
    Bytes event = channel.newEvent(user, EVENT_MESSAGE);
    event.setU16(2, transactionId).setU32(16, frame.id).setU16(20, flags).setU16(22, frame.dlc);
    return event.setBytes(32, data);
  }
  // Data is padded to whole words: 5 received bytes give 64 + 8 = 72.
  const uint32_t size = report.recordDataOffset + (length + 3) / 4 * 4;
  Bytes record = channel.newRecord(user, report.recordTag, size);
  record.setU32(32, frame.id).setU32(36, frame.flags);
  return record.setU8(report.recordDlcOffset, frame.dlc).setBytes(report.recordDataOffset, data);
}

void addDeliveries(std::vector<Delivery>& deliveries, const Channel& channel, File& file,
                   const CanFrame& frame, bool isSender) {
  const auto add = [&](const Report& report) {
    deliveries.push_back({queueOf(file), encode(channel, file, frame, report)});
  };
  auto& user = file.state<CanUser>();
  // The sender's filters play no part in reports of its own frame, and the request comes before
  // the confirmation.
  if (isSender) {
    if (user.wantsRequests) add(REQUESTED);
    if (user.wantsConfirmations) add(CONFIRMED);
  } else if (user.filterFor(frame.id).accepts(frame.id) &&
             ((frame.flags & CAN_FLAG_FD) == 0 || !takesEvents(file))) {
    // FD frames reach only ports whose queue holds records.
    add(RECEIVED);
  }
}

// Channels of one port share a queue, so the room is needed for all of them together.
bool deliverAllOrNone(const std::vector<Delivery>& deliveries) {
  std::map<ReceiveQueue*, size_t> needed;
  for (const auto& [queue, bytes] : deliveries) {
    // The sum grows with each delivery: two of 48 bytes for one queue are checked as 48, then 96.
    // Nothing has been pushed yet, so returning here leaves every queue unchanged.
    if (!queue->ring.hasRoomFor(needed[queue] += bytes.size())) return false;
  }
  for (const auto& [queue, bytes] : deliveries) queue->push(bytes);
  return true;
}

bool reportChipState(const Channel& channel, File& user) {
  // A channel whose state was never set gets a default entry here.
  const Bytes state = Bytes::of(shared<CanWorld>().chipStates[&channel]);
  ReceiveQueue* queue = queueOf(user);
  if (queue == nullptr) return false;
  return queue->push(takesEvents(user)
                         ? channel.newEvent(user, EVENT_CHIP_STATE).setBytes(16, state)
                         : channel.newRecord(user, RECORD_CHIP_STATE, 48).setBytes(32, state));
}

Handler changeRange(bool accepted) {
  return [accepted](Request& request) {
    // The first id alone chooses the filter for the whole range.
    const uint32_t first = request.in.u32(0);
    userOf(request).filterFor(first).addRange(first, request.in.u32(4), accepted);
  };
}

}  // namespace

void CanBus::connect(Channel& channel) {
  const Lock lock;
  channels_.push_back(&channel);
  // A channel that is silent, or off the bus, takes nothing.
  const auto sendAs = [&](CanFrame (*decode)(ByteView)) {
    // The handler keeps pointers to the bus and the channel, so both must outlive its use.
    return [this, &channel, decode](File& sender, ByteView entry) {
      return channel.outputMode == 0 && isOnBus(sender) && transmit(decode(entry), &sender);
    };
  };
  channel.onTransmit(ENTRY_MESSAGE_3, sendAs(decodeVersion3));
  channel.onTransmit(ENTRY_MESSAGE_4, sendAs(decodeVersion4));
}

bool CanBus::transmit(const CanFrame& frame, File* sender) {
  const Lock lock;
  // Time moves on even if the frame then finds no room.
  advanceTime(FRAME_DURATION);
  std::vector<Delivery> deliveries;
  // Without a sender nobody gets a request or confirmation, and every port on the bus is a
  // possible receiver.
  if (sender != nullptr) {
    addDeliveries(deliveries, static_cast<Channel&>(sender->object()), *sender, frame, true);
  }
  for (const Channel* channel : channels_) {
    for (File* file : channel->files()) {
      // Other ports of the sender's own channel do receive the frame; the sender has had its
      // reports above.
      if (file != sender && isOnBus(*file))
        addDeliveries(deliveries, *channel, *file, frame, false);
    }
  }
  return deliverAllOrNone(deliveries);
}

CanBus& canBus(uint32_t number) {
  const Lock lock;
  // Creates the bus on first use. Map entries stay in place when others are added, so the
  // reference and the pointer that connect keeps remain valid.
  return shared<CanWorld>().buses[number];
}

void setChipState(Channel& channel, ChipState state) {
  const Lock lock;
  // Stored first, because reportChipState reads it from there. Ports that are not told now can
  // still request it later.
  shared<CanWorld>().chipStates[&channel] = state;
  for (File* file : channel.files()) {
    if (isOnBus(*file) && file->state<CanUser>().wantsChipStates) reportChipState(channel, *file);
  }
}

void serveCanController(Channel& channel) {
  channel.on(code::SELECT_STANDARD_IDS, 0, 0,
             [](Request& request) { userOf(request).setsExtended = false; });
  channel.on(code::SELECT_EXTENDED_IDS, 0, 0,
             [](Request& request) { userOf(request).setsExtended = true; });
  channel.on(code::SET_ACCEPTANCE, 8, 8, [](Request& request) {
    CanUser& user = userOf(request);
    (user.setsExtended ? user.extended : user.standard).set(request.in.u32(0), request.in.u32(4));
  });
  channel.on(code::ADD_ACCEPTANCE_RANGE, 8, 8, changeRange(true));
  channel.on(code::REMOVE_ACCEPTANCE_RANGE, 8, 8, changeRange(false));
  channel.on(code::SET_CHANNEL_MODE, 8, 8, [](Request& request) {
    // Until this request comes, a port gets confirmations but no request reports.
    userOf(request).wantsConfirmations = request.in.u32(0) != 0;
    userOf(request).wantsRequests = request.in.u32(4) != 0;
  });
  // The sense is inverted: a second word other than 0 turns off the unasked reports, while
  // REQUEST_CHIP_STATE still answers.
  channel.on(code::SET_RECEIVE_MODE, 8, 8,
             [](Request& request) { userOf(request).wantsChipStates = request.in.u32(4) == 0; });
  channel.on(code::REQUEST_CHIP_STATE, 0, 0, [&channel](Request& request) {
    // Fails when the file has no queue or the push is refused.
    if (!reportChipState(channel, request.file)) request.fail(error::BUSY);
  });
}

}  // namespace sim
