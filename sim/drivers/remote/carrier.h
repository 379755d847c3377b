// A local channel through which the channels of further devices are reached.
#pragma once

#include <vector>

#include "sim/drivers/device.h"

namespace sim {

enum class CarrierKind {
  link,    // It has the remote flag. The remote channels lie on the local channels after it.
  direct,  // The first remote channel lies on the carrier itself.
};

// Makes a channel carry remote channels:
//   Device& local = addDevice({.channels = 4});
//   addCarrier(local.channel(0)).attach({.hwType = 70, .channels = 3});  // On channels 1 to 3.
class Carrier {
 public:
  Carrier(Channel& channel, CarrierKind kind);  // Use addCarrier.

  // Puts a device behind the carrier. The library sees it through the carrier alone, and only while
  // it is plugged; its `card` and its channels' `info` are what the carrier reports. The serial
  // number of a remote channel is the word at 60 of its `info`.
  Device& attach(DevicePlan plan);

 private:
  void describeChannels(Request& request) const;

  std::vector<Device*> devices_;
};

inline Carrier& addCarrier(Channel& channel, CarrierKind kind = CarrierKind::link) {
  return make<Carrier>(channel, kind);
}

}  // namespace sim
