// The handle of a network, for things that may outlive it.
#pragma once

#include <cstdint>
#include <memory>

#include "ethernet/network_ports/network_port.h"
#include "kqzapi/network.h"

// A closed network's handle goes to the next port that is opened, which may be on other devices.
// This one names the network that it was made for, or nothing. Under the API lock.
class KeptNetworkHandle {
 public:
  explicit KeptNetworkHandle(uint32_t handle) : handle_(handle) {
    if (const KNetPort* network = ethCoreGetNetworkPort(handle)) lifetime_ = network->lifetime();
  }

  uint32_t handle() const { return lifetime_.expired() ? QZ_NET_INVALID_HANDLE : handle_; }

 private:
  uint32_t handle_;
  std::weak_ptr<const void> lifetime_;
};
