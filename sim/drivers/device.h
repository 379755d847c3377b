// An interface device with its channels and its driver.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/drivers/channel.h"
#include "sim/machine/device_tree.h"

namespace sim {

// How the library finds a device. It lists the channels of interface devices first, whatever the
// order in which they were added.
enum class Attachment {
  interfaceLinks,    // A device interface tells a link name for each channel.
  throughInterface,  // The channels are opened through the device interface itself.
  registry,          // The link names follow from the driver's key: <driver><card><letter>.
  none,              // Only the channels' links exist; a family driver makes control() reachable.
};

constexpr uint32_t BUS_CAN = 1;

struct DevicePlan {
  Attachment attachment = Attachment::interfaceLinks;
  std::string driver{};  // By default "simreg" for a registry driver, else "simusb".
  std::string model = "Simulated Device";
  uint32_t hwType = 60;
  std::optional<uint32_t> hwIndex{};  // By default the count of earlier devices of that type.
  uint32_t channels = 2;
  uint32_t busType = BUS_CAN;
  uint32_t transceiverType = 1;
  uint32_t articleNumber = 7100;
  std::optional<uint32_t> serialNumber{};  // By default 1001, 1002, ...
  uint32_t canBus = 0;                     // The bus that its CAN channels are wired to.
};

class Device : public Node {
 public:
  Device(DevicePlan plan, const std::string& name);  // Use addDevice.

  const DevicePlan& plan() const { return plan_; }   // With the defaults filled in.
  const std::string& name() const { return name_; }  // <driver><card>, such as "simusb0".
  Channel& channel(size_t number) const;
  const std::vector<Channel*>& channels() const { return channels_; }
  // The device as a whole: what its device interface opens.
  DeviceObject& control() const { return control_; }
  // \\.\<driver><card>.info, which lists the applications.
  DeviceObject& information() const { return information_; }

  // DeviceObject::on and onOthers, for control() and every channel.
  void on(uint32_t code, uint32_t inSize, uint32_t outSize, const Handler& handler = {}) const;
  void onOthers(const Handler& handler = {}) const;
  // Lets a further object of this device answer with `card`.
  void serveCardInfo(DeviceObject& object) const;
  // Answers a request for access to a channel through the device interface.
  void grantAccess(Request& request) const;

  uint64_t time() const;  // Nanoseconds on the device's own clock.

  // The driver's replies; change any word by its offset.
  Bytes card;           // Card information, 376 bytes. A lower count at 68 hides channels.
  Bytes clockIdentity;  // 44 bytes; or empty, as at first, for a device without that request.
  std::string versionText = "simulated firmware 1.0";
  std::map<std::string, uint32_t> debugFlags;
  std::vector<Bytes> otherApplications;  // 92-byte entries, listed after this process's ports.
  uint64_t clockLead = 0;                // How far its clock is ahead of the machine's.

 private:
  Channel* listedChannel(uint32_t number) const;
  void describeChannel(Request& request) const;
  void describeApplication(Request& request) const;

  DevicePlan plan_;
  std::string name_;
  DeviceObject& control_;
  DeviceObject& information_;
  std::vector<Channel*> channels_;
};

// Installs the driver and plugs the device in:
//   Device& device = addDevice({.channels = 4});
//   device.channel(1).info.clearBits(52, 1 << 9);  // No interface version 4.
Device& addDevice(DevicePlan plan = {});

}  // namespace sim
