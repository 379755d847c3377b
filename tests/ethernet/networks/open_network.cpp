/*
 * Provides the shared steps of the network tests: opening a network or a queue of several,
 * starting one that is ready for traffic, reading its events and building frames. Failures are
 * reported with EXPECT, so a helper goes on and returns what it has, which may be NO_HANDLE. The
 * destructor closes what a test leaves open.
 */
#include "tests/ethernet/networks/open_network.h"

#include <numeric>

#include "tests/support/loader.h"

namespace networks {

NetworkTest::~NetworkTest() {
  // Handles run from 0 to 255 and are shared by networks and queues, so both calls are tried on
  // each; the one of the wrong kind is refused. A test may have unloaded the library, in which
  // case nothing may be called.
  for (uint32_t handle = 0; handle < 256 && support::isLibraryLoaded(); ++handle) {
    qzNetCloseNetwork(handle);
    qzNetEthCloseReceiveQueue(handle);
  }
}

uint32_t NetworkTest::open(const char* name) {
  openDriver();
  uint32_t handle = NO_HANDLE;
  EXPECT_EQ(qzNetEthOpenNetwork(name, &handle, "test", 0, 0x40000), 0);
  return handle;
}

std::vector<uint32_t> NetworkTest::openQueue(const std::vector<const char*>& names) {
  openDriver();
  // Entry 0 is the queue, and network `index` is entry 1 + `index`.
  std::vector<uint32_t> handles(1 + names.size(), NO_HANDLE);
  EXPECT_EQ(qzNetEthCreateReceiveQueue(handles.data(), "test", 1, 0), 0);
  for (size_t index = 0; index < names.size(); ++index)
    EXPECT_EQ(qzNetEthAddNetworkToReceiveQueue(names[index], handles[0], &handles[1 + index]), 0);
  EXPECT_EQ(qzNetEthFinalizeReceiveQueue(handles[0]), 0);
  return handles;
}

sim::NetworkDevice& NetworkTest::start(const sim::NetworkDevicePlan& plan) {
  sim::NetworkDevice& device = sim::addNetworkDevice(plan);
  network_ = open();
  EXPECT_EQ(qzNetOpenVirtualPort(network_, "VirtualA", &virtualPort_, 0xA), 0);
  EXPECT_EQ(qzNetConnectMeasurementPoint(network_, "PortB1", &measurementPoint_, 0xB), 0);
  EXPECT_EQ(qzNetActivateNetwork(network_), 0);
  return device;
}

sim::Bytes NetworkTest::receive() const {
  s_qz_eth_event event{};
  uint32_t wordCount = 0;
  const QZstatus status = qzNetEthReceive(network_, &event, &wordCount, nullptr);
  EXPECT_TRUE(status == 0 || status == 10) << status;
  // With no event the size stays 0 from the initialisation, and the result is empty.
  return sim::Bytes::of(event).resize(event.size);
}

sim::NetworkDevicePlan twoNetworks() {
  sim::NetworkDevicePlan plan;
  plan.networks.push_back({"Net2", {{"SwitchC", {"VirtualC"}, {"PortC1"}}}});
  return plan;
}

s_qz_eth_tx_frame frameOf(uint16_t dataLength, uint8_t first) {
  s_qz_eth_tx_frame frame{};
  frame.dataLength = dataLength;
  // Fills the whole array, also beyond dataLength, and wraps from 255 to 0.
  std::iota(std::begin(frame.data), std::end(frame.data), first);
  return frame;
}

}  // namespace networks
