// A port that is made of driver objects instead of channels.
#pragma once

#include <algorithm>
#include <atomic>

#include "core/discovery/status_ports.h"
#include "ports/io_port.h"

class KDriverObjectPort : public KIoPort {
 public:
  void close() override {
    std::for_each(objects_.rbegin(), objects_.rend(), [](const auto& object) { object->close(); });
  }

  bool isReady() const final { return state_ == PortState::finalized && hasReceiveHandle(); }

  void abandon() override {
    KIoPort::abandon();
    for (const auto& object : objects_) object->abandon();
  }

 protected:
  using KIoPort::KIoPort;

  // The receive handle is set before this becomes `finalized`, and not after.
  std::atomic<PortState> state_{PortState::created};
  DriverObjects objects_;
};
