// A CAN bus. A frame reaches every other active port on it whose filter accepts it, and its sender
// gets a confirmation. No frame is lost: unless every such queue has room, it is not sent, and the
// transmit takes fewer. Bit rates are not compared; a port of version 3 does not see FD frames.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/drivers/channel.h"

namespace sim {

constexpr uint32_t CAN_EXTENDED_ID = 0x80000000;
constexpr uint32_t CAN_FLAG_FD = 0x1;
constexpr uint32_t CAN_FLAG_BIT_RATE_SWITCH = 0x2;
constexpr uint32_t CAN_FLAG_REMOTE = 0x10;

struct CanFrame {
  uint32_t id = 0;
  uint32_t flags = 0;
  uint8_t dlc = 0;
  Bytes data{};  // Cut or zero-filled to what the dlc says.
  uint16_t transactionId = 0;
};

struct ChipState {
  uint8_t busStatus = 0x08;  // Error active.
  uint8_t transmitErrors = 0;
  uint8_t receiveErrors = 0;
};

class CanBus {
 public:
  // addDevice does this for CAN channels.
  void connect(Channel& channel);

  // A frame from a node that is none of the channels. False when a queue is too full for it.
  bool send(const CanFrame& frame) { return transmit(frame, nullptr); }

 private:
  bool transmit(const CanFrame& frame, File* sender);

  std::vector<Channel*> channels_;
};

CanBus& canBus(uint32_t number = 0);

// What the channel answers from now on. Its active ports are told, unless they asked not to be.
void setChipState(Channel& channel, ChipState state);

// Serves filters, modes and chip state. Every channel does, whatever its bus.
void serveCanController(Channel& channel);

}  // namespace sim
