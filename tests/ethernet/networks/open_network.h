// The fixture of the tests that work on an open network.
#pragma once

#include "sim/drivers/ethernet/network_device.h"
#include "tests/support/fixture.h"

namespace networks {

constexpr uint32_t NO_HANDLE = 0xFFFFFFFF;

// Closes the networks and queues that a test leaves open.
class NetworkTest : public support::LibraryTest {
 protected:
  ~NetworkTest() override;

  uint32_t open(const char* name = "Net1");
  // A finalized queue, then the handles of its networks.
  std::vector<uint32_t> openQueue(const std::vector<const char*>& names);
  // Opens "Net1" on a new device as `network_`, with "VirtualA" and "PortB1", and activates it.
  sim::NetworkDevice& start(const sim::NetworkDevicePlan& plan = {});
  // The next event of `network_`, up to its size. Empty when there is none.
  sim::Bytes receive() const;

  uint32_t network_ = NO_HANDLE;
  uint32_t virtualPort_ = NO_HANDLE;
  uint32_t measurementPoint_ = NO_HANDLE;
};

// Two networks on one device; the second has a virtual port as well.
sim::NetworkDevicePlan twoNetworks();

// A frame whose data bytes count up from `first`.
s_qz_eth_tx_frame frameOf(uint16_t dataLength, uint8_t first = 1);

}  // namespace networks
