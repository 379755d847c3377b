// The drivers' time-synchronisation service.
#pragma once

#include <deque>

#include "sim/drivers/device.h"

namespace sim {

class TimeSyncService {
 public:
  TimeSyncService();  // Use addTimeSyncService.

  // Gives the device a clock identity, and lists it: in the default domain, on TAI with 37 leap
  // seconds, and synchronised to `master` by IEEE 1588. Change any of the entry's 588 bytes.
  Bytes& addClock(Device& device);

  // What a clock port opens. Its reference time is `referenceLead` ahead of the machine's.
  DeviceObject& provider() const { return provider_; }

  Bytes master;  // A clock identity, 44 bytes.
  uint64_t referenceLead = 0;

 private:
  void serveClockList(DeviceObject& statusPort);
  void serveClockPorts();

  Device& device_;
  DeviceObject& provider_;
  std::deque<Bytes> clocks_;
};

TimeSyncService& addTimeSyncService();

}  // namespace sim
