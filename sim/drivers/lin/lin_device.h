// A device whose channels run LIN firmware, and are wired to one bus.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "sim/drivers/device.h"

namespace sim {

class LinDevice;

class LinFirmware {
 public:
  LinFirmware(LinDevice& bus, Channel& channel);

  // How it misbehaves, by the opcode of a command.
  std::set<uint8_t> notTaken;  // The driver does not take the datagram, as if its queue were full.
  std::set<uint8_t> ignored;   // It stays silent.
  std::set<uint8_t> refused;   // It says no.

  // What it tells a port that activates the channel.
  bool highSpeedCapable = true;
  uint32_t baudBase = 2'000'000;
  uint32_t hiResTxBaudBase = 40'000'000;

  uint8_t state = 0;  // 0 reset, 1 offline, 2 ready, 3 measurement, 4 stopped.
  bool highSpeed = false;

  // Sends a datagram, from its opcode on, to every port that has activated the channel.
  void report(const Bytes& fromOpcode) const;

 private:
  friend class LinDevice;

  struct Frame {
    uint8_t dlc = 0;
    uint8_t checksumModel = 3;      // 0 classic, 1 enhanced, 3 either.
    std::optional<Bytes> response;  // Eight data bytes and the checksum.
    bool enabled = true;
  };

  void restart();
  void execute(ByteView datagram);
  void refuse(uint8_t opcode) const;
  void enter(uint8_t next);
  void configure(ByteView datagram);
  void request(uint8_t id) const;
  bool respondsTo(uint8_t id) const;
  void hear(uint8_t id, const LinFirmware& sender) const;

  LinDevice& bus_;
  Channel& channel_;
  bool isMaster_ = false;
  std::array<Frame, 64> frames_;
};

class LinDevice {
 public:
  explicit LinDevice(Device& device);  // Use addLinDevice.

  Device& device() const { return device_; }
  Channel& channel(size_t number) const { return device_.channel(number); }
  LinFirmware& firmware(size_t number) const { return *nodes_.at(number); }
  // Those in measurement.
  std::vector<LinFirmware*> listeners() const;

 private:
  Device& device_;
  std::vector<LinFirmware*> nodes_;
};

// Sets the bus type. Unless told otherwise, it also fits transceivers that can go fast.
LinDevice& addLinDevice(DevicePlan plan = {});

}  // namespace sim
