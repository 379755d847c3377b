// One segment of an Ethernet network: a switch with its virtual ports and ports.
//
// The segments of a network are wired together, and their switches flood: a frame reaches every
// other virtual port and measurement point that an active handle has opened. No frame is lost:
// unless every such queue has room, it is not sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/drivers/device.h"

namespace sim {

// A frame's event holds the sender's user handle at 32, the data length at 36 and the data at 72.
// Its one word is the parameter with which the receiving port was opened.
constexpr uint16_t TAG_CHANNEL_STATUS = 0x520;
constexpr uint16_t TAG_FRAME_AT_VIRTUAL_PORT = 0x550;
constexpr uint16_t TAG_FRAME_AT_MEASUREMENT_POINT = 0x560;

// Ids count from these on each segment, after adding 0x10 for each earlier segment of the device.
constexpr uint16_t FIRST_VIRTUAL_PORT_ID = 0x100;
constexpr uint16_t FIRST_PORT_ID = 0x200;
constexpr uint16_t FIRST_ADDED_PORT_ID = 0x300;

struct SegmentPlan {
  std::string name;
  std::vector<std::string> virtualPorts{};
  std::vector<std::string> ports{};  // Each takes the next channel of the device.
  std::vector<uint32_t> clockIds{};  // With any, the ports report clocks as a feature.
};

// A record of a network's queue: its header, the words and the event.
Bytes networkRecord(ByteView event, const std::vector<uint32_t>& words = {});

// A handle's name, activity and clock offset are its `ChannelUser`, as on a channel.
class Segment : public DeviceObject {
 public:
  // Use addNetworkDevice.
  Segment(Device& device, const std::string& network, const SegmentPlan& plan, uint32_t number,
          uint32_t firstChannel);

  Device& device() const { return device_; }
  // The device's time as a handle sees it.
  uint64_t timeFor(File& user) const;

  // The driver's replies; change any word by its offset. Every port has the device's clock.
  Bytes table;                  // 20852 bytes.
  Bytes portMap;                // 8616 bytes.
  std::vector<Bytes> switches;  // 13160 bytes each.
  std::vector<uint32_t> clockIds;

 private:
  void describe(const SegmentPlan& plan, uint32_t firstChannel);
  void serveDescription();
  void serveUsers();
  void serveSharedQueues();
  void servePorts();
  void serveFrames();
  void servePipes();
  void sendByReference(Request& request) const;
  // Gives the Windows error.
  uint32_t send(File& sender, uint16_t portId, uint32_t userHandle, ByteView data) const;
  Bytes newEvent(File& user, uint16_t tag, size_t size) const;
  uint16_t idFrom(uint16_t first, size_t index) const;

  Device& device_;
  uint32_t number_;
  std::vector<Segment*>& network_;  // This segment too.
};

}  // namespace sim
