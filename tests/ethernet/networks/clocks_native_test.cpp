// The clocks and devices that a network offers to time synchronisation.
#include "core/clock_list.h"
#include "ethernet/network_ports/eth_port_handle.h"
#include "tests/ethernet/networks/open_network.h"

namespace {

using platform::Handle;
using NetworkClocks = networks::NetworkTest;

TEST_F(NetworkClocks, APortWhoseClockIsUnknownIsAskedOnceMore) {
  sim::NetworkDevice& device = sim::addNetworkDevice();
  device.device().clockIdentity = sim::Bytes::of(deviceClockId(1, 1));
  KNetPort& port = *ethCoreGetNetworkPort(open());
  // Index 0 keeps an empty entry, so that the match found below has the key 1, its index in the
  // list.
  tsClockList().resize(2);
  tsClockList()[1].entry.clockId = deviceClockId(2, 2);

  ResetClockMap clocks;
  EXPECT_EQ(port.driverInterface().collectResetClocks(clocks), 1284);
  EXPECT_TRUE(clocks.empty());

  // The failed search must not be remembered: the driver now reports the listed clock, and only a
  // new question to it can find that out.
  device.device().clockIdentity = sim::Bytes::of(deviceClockId(2, 2));
  EXPECT_EQ(port.driverInterface().collectResetClocks(clocks), 0);
  const Handle first = port.segments[0].device.get();
  // Handles are not made unique; the first segment's appears three times.
  EXPECT_EQ(clocks.at(1).devices,
            (std::vector<Handle>{first, first, first, port.segments[1].device.get()}));

  tsClockList().clear();
  device.device().clockIdentity = {};  // The ports lose their identities at the next question.
  EXPECT_EQ(port.driverInterface().collectResetClocks(clocks), 1284);
}

TEST_F(NetworkClocks, AClockIsFoundOnTheSegmentsOfItsDeviceThatListIt) {
  sim::addNetworkDevice(
      {.networks = {{"Net1", {{"A", {}, {"P"}, {3}}, {"B", {}, {"Q"}, {3, 4}}}}}});
  sim::addNetworkDevice({.networks = {{"Net1", {{"C", {}, {"R"}, {4}}}}}});
  network_ = open();
  uint16_t id = 0;
  Handle second = Handle::none;
  ASSERT_EQ(ethCoreGetDeviceHandle(network_, 0x020001, id, second), 0);
  EXPECT_EQ(id, 0x210);

  std::vector<Handle> devices;
  // Clock 4 is listed by B and C. A shares B's device but lists just clock 3, and C is on the
  // other device, so B's handle alone remains.
  EXPECT_EQ(ethCoreGetDeviceHandles(4, 100, 0, network_, devices), 0);
  EXPECT_EQ(devices, std::vector<Handle>{second});
}

}  // namespace
