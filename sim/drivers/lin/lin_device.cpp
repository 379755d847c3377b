/*
 * Simulates the firmware behind each channel of a LIN device and the bus between them. Unless a
 * set of opcodes diverts it, a transmitted command goes to `execute`, which moves the state, sets
 * up frames or starts a request; outcomes come back as reports in the queues of the channel's
 * active handles. In `request` the first node with a fitting response answers, and each measuring
 * node judges the frame by its own checksum model. Activation puts a channel back into RESET, and
 * it hears the bus only in MEASUREMENT.
 */
#include "sim/drivers/lin/lin_device.h"

#include <algorithm>
#include <bit>

#include "sim/drivers/receive_queue.h"

namespace sim {
namespace {

constexpr uint32_t BUS_LIN = 2;
constexpr uint32_t FAST_TRANSCEIVER = 318;
constexpr uint8_t TAG_COMMAND = 12;
constexpr uint8_t TAG_REPORT = 13;

enum State : uint8_t { RESET, OFFLINE, READY, MEASUREMENT, STOPPED };

enum Command : uint8_t {
  HIGH_SPEED = 0x38,
  DO_RESET = 0x70,
  INIT = 0x71,
  UNINIT = 0x72,
  START = 0x73,
  STOP = 0x74,
  REPETITIONS = 0xB7,
  CHECKSUM_TABLE = 0xBC,
  STATIC_PARAMETERS = 0xC4,
  RESPONSE = 0xCC,
  DLC_TABLE = 0xD4,
  SLEEP = 0xD7,
  WAKE_UP = 0xDB,
  OPTION = 0xDD,
  VERSION = 0xF0,
  REQUEST = 0xF2,
};

enum Report : uint8_t {
  CAN_GO_FAST = 0x5F,
  YES_NO = 0x81,
  RECEIVE_ERROR = 0x84,
  NO_ANSWER = 0x86,
  MESSAGE = 0x90,
  ANSWER = 0xB5,
  MODEL = 0xC0,
  STATUS = 0xC1,
  STATE = 0xC2,
  FELL_ASLEEP = 0xD8,
  WOKE_UP = 0xDA,
};

// Bit 6 makes the count of ones over 0x17 even, and bit 7 makes that over 0x3A odd: 0x10 becomes
// 0x50, and 0 becomes 0x80.
unsigned protectedId(unsigned id) {
  return id | (std::popcount(id & 0x17U) % 2 != 0 ? 0x40 : 0) |
         (std::popcount(id & 0x3AU) % 2 == 0 ? 0x80 : 0);
}

// As a receiver checks it: with the checksum added, the carries folded back give all ones.
bool addsUp(unsigned sum, ByteView data, uint8_t checksum) {
  // The sum starts at 0 or at the protected id. From 0, data of 0xF0 and 0x20 give 0x110, folded
  // to 0x11, which needs the checksum 0xEE.
  for (size_t position = 0; position < data.size(); ++position) sum += data.u8(position);
  while (sum > 0xFF) sum = (sum & 0xFF) + (sum >> 8);
  return sum + checksum == 0xFF;
}

}  // namespace

LinFirmware::LinFirmware(LinDevice& bus, Channel& channel) : bus_(bus), channel_(channel) {
  channel.after(code::ACTIVATE, [this](Request& /*request*/) { restart(); });
  channel.onTransmit(TAG_COMMAND, [this](File& /*sender*/, ByteView datagram) {
    const uint8_t opcode = datagram.u8(16);
    // The sets are tried in this order, so an opcode in more than one follows the first. An
    // ignored command is taken without any report.
    if (notTaken.contains(opcode)) return false;
    if (refused.contains(opcode)) {
      refuse(opcode);
    } else if (!ignored.contains(opcode)) {
      execute(datagram);
    }
    return true;
  });
}

void LinFirmware::report(const Bytes& fromOpcode) const {
  const Lock lock;
  for (File* user : channel_.files()) {
    ReceiveQueue* queue = queueOf(*user);
    if (queue == nullptr || !user->state<ChannelUser>().active) continue;
    if (queue->ring.format() == RingFormat::events)
      queue->push(channel_.newEvent(*user, TAG_REPORT).setBytes(16, fromOpcode));
  }
}

void LinFirmware::restart() {
  state = RESET;
  frames_ = {};
  if (highSpeedCapable) report({CAN_GO_FAST});
  report(Bytes(28).setU8(0, MODEL).setU32(4, baudBase).setU32(24, hiResTxBaudBase));
  report({STATUS});
}

void LinFirmware::execute(ByteView datagram) {
  constexpr uint8_t OK = 0x08;
  const uint8_t parameter = datagram.u8(17);
  switch (datagram.u8(16)) {
    case DO_RESET:
      return enter(RESET);
    case VERSION:
    case UNINIT:
      return enter(OFFLINE);
    case INIT:
      // INIT changes nothing until VERSION, UNINIT or STOP has led out of RESET. It then gives
      // READY, the one state from which START begins a measurement.
      return enter(state == RESET ? RESET : READY);
    case START:
      return enter(state == READY ? uint8_t{MEASUREMENT} : state);
    case STOP:
      highSpeed = false;
      return enter(STOPPED);
    case HIGH_SPEED:
      highSpeed = parameter != 0;
      return report({ANSWER, HIGH_SPEED, 0, static_cast<uint8_t>(OK | parameter)});
    case OPTION:
      return report({ANSWER, parameter});
    case REQUEST:
      return request(parameter);
    case SLEEP:
      return report({FELL_ASLEEP, 0x40});
    case WAKE_UP:
      // Only measuring nodes are told. The waking node's own report ends in 0, those of the others
      // in 1.
      for (const LinFirmware* node : bus_.listeners())
        node->report({WOKE_UP, static_cast<uint8_t>(node != this)});
      return;
    default:
      return configure(datagram);
  }
}

void LinFirmware::refuse(uint8_t opcode) const {
  report(opcode == HIGH_SPEED ? Bytes{ANSWER, HIGH_SPEED} : Bytes{YES_NO, 0});
}

void LinFirmware::enter(uint8_t next) {
  state = next;
  report({STATE, state});
}

void LinFirmware::configure(ByteView datagram) {
  const auto forIds = [&](auto set) {
    const size_t firstId = datagram.u8(17);
    // Both ends count, and a first id above the last sets nothing. The packed tables start with
    // the first id of the range, not with id 0.
    for (size_t id = firstId; id <= datagram.u8(18); ++id) set(frames_.at(id), id - firstId);
  };
  switch (datagram.u8(16)) {
    case STATIC_PARAMETERS:
      isMaster_ = (datagram.u8(17) & 1) != 0;
      return;
    case RESPONSE:
      frames_.at(datagram.u8(20)).response = datagram.slice(21, 9);
      return;
    case REPETITIONS:
      return forIds([&](Frame& frame, size_t /*nth*/) { frame.enabled = datagram.u8(20) != 0; });
    case DLC_TABLE:
      return forIds([&](Frame& frame, size_t nth) {
        // Two lengths share a byte, the low half first: the fourth id of the range has the high
        // half of byte 20.
        frame.dlc = (datagram.u8(19 + nth / 2) >> (nth % 2 * 4)) & 0x0F;
      });
    case CHECKSUM_TABLE:
      return forIds([&](Frame& frame, size_t nth) {
        // Four models share a byte: the sixth id of the range has bits 2 and 3 of byte 20.
        frame.checksumModel = (datagram.u8(19 + nth / 4) >> (nth % 4 * 2)) & 3;
      });
    default:
      return;
  }
}

void LinFirmware::request(uint8_t id) const {
  if (!isMaster_ || state != MEASUREMENT) return refuse(REQUEST);
  report({YES_NO, 1});

  const std::vector<LinFirmware*> nodes = bus_.listeners();
  const auto sender =
      std::ranges::find_if(nodes, [id](const LinFirmware* node) { return node->respondsTo(id); });
  for (const LinFirmware* node : nodes) {
    if (sender != nodes.end()) {
      node->hear(id, **sender);
    } else {
      node->report({NO_ANSWER, id});
    }
  }
}

bool LinFirmware::respondsTo(uint8_t id) const {
  const Frame& frame = frames_.at(id);
  // A length of 9 to 15 counts as no response, which also keeps the data that `hear` slices clear
  // of the checksum at 8.
  return frame.response && frame.enabled && frame.dlc <= 8;
}

void LinFirmware::hear(uint8_t id, const LinFirmware& sender) const {
  const Frame& sent = sender.frames_.at(id);
  const ByteView data = sent.response->slice(0, sent.dlc);
  const uint8_t checksum = sent.response->u8(8);
  const uint8_t model = frames_.at(id).checksumModel;
  // Model 0 accepts only the sum over the data, 1 only that with the protected id, and 2 or 3
  // either. The checksum is the one configured with the response, so a wrong one leads to
  // RECEIVE_ERROR.
  const bool isSound = (model != 1 && addsUp(0, data, checksum)) ||
                       (model != 0 && addsUp(protectedId(id), data, checksum));
  if (!isSound) return report({RECEIVE_ERROR, 1, checksum});

  Bytes message(14);
  // For 4 data bytes and id 0x12 the message starts with 0x94 and 0x12, or with 0x94 and 0x52 at
  // the sender. All nine response bytes follow at 5, whatever the length.
  message.setU8(0, static_cast<uint8_t>(MESSAGE + sent.dlc));
  message.setU8(1, static_cast<uint8_t>(&sender == this ? id | 0x40 : id));
  report(message.setBytes(5, *sent.response));
}

LinDevice::LinDevice(Device& device) : device_(device) {
  for (Channel* channel : device.channels()) nodes_.push_back(&make<LinFirmware>(*this, *channel));
}

std::vector<LinFirmware*> LinDevice::listeners() const {
  std::vector<LinFirmware*> found = nodes_;
  std::erase_if(found, [](const LinFirmware* node) { return node->state != MEASUREMENT; });
  return found;
}

LinDevice& addLinDevice(DevicePlan plan) {
  plan.busType = BUS_LIN;
  // A caller who sets the default type on purpose gets the LIN one too, since the two cases look
  // the same here.
  if (plan.transceiverType == DevicePlan{}.transceiverType) plan.transceiverType = FAST_TRANSCEIVER;
  return make<LinDevice>(addDevice(std::move(plan)));
}

}  // namespace sim
