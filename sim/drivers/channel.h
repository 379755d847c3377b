// One channel of a device, with the requests that every bus family shares.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "sim/drivers/codes.h"
#include "sim/machine/device_object.h"

namespace sim {

class Device;

// What a port has told the driver about its handle to a channel: file.state<ChannelUser>().
struct ChannelUser {
  std::string name;
  uint32_t channelIndex = 0;
  uint32_t busType = 0;
  bool active = false;
  uint64_t clockOffset = 0;
};

// Serves the requests for a handle's clock offset and timer.
void serveHandleClock(DeviceObject& object, const Device& device);

class Channel : public DeviceObject {
 public:
  Channel(Device& device, const std::string& link, uint32_t number);

  Device& device() const { return device_; }
  uint32_t number() const { return number_; }

  // Gets the transmit entries of one tag, and says whether it took each; the first refusal ends the
  // batch. The tag is a u8 at interface version 3, a u16 at 4. Other tags are taken and dropped.
  using TransmitHandler = std::function<bool(File& sender, ByteView entry)>;
  void onTransmit(uint16_t tag, TransmitHandler handler);

  // Writes the bytes as they are into the queue of every port on this channel, active or not.
  // False, and nothing is written, when there is no such port or a queue is full.
  bool push(ByteView bytes);

  // The device's time as a port sees it.
  uint64_t timeFor(File& user) const;
  // A zeroed 48-byte event with its tag, and that port's channel index and time.
  Bytes newEvent(File& user, uint8_t tag) const;
  // The same for a record of interface version 4, which also holds its size.
  Bytes newRecord(File& user, uint16_t tag, uint32_t size) const;

  // The driver's replies; change any word by its offset.
  Bytes info;        // Channel information, 320 bytes.
  Bytes chipParams;  // 24 bytes. Set by a port with init access.
  uint32_t outputMode = 0;

 private:
  void serveInformation();
  void serveUsers();
  void serveClocks();
  void serveBusParameters();
  void transmit(Request& request);
  void syncPulse(File& user) const;

  Device& device_;
  uint32_t number_;
  std::map<uint16_t, TransmitHandler> transmitHandlers_;
};

}  // namespace sim
