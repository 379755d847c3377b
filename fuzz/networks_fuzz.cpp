// What Ethernet devices say about their networks, segments and ports, and the use of them.

#include "fuzz/harness.h"
#include "sim/drivers/ethernet/network_device.h"
#include "sim/drivers/time_sync/service.h"

namespace fuzz {
namespace {

void usePipe(uint32_t network, uint32_t port) {
  uint32_t pipe = 0;
  uint32_t size = 4096;
  // Not SOUND: a refusal is accepted even on a sound machine.
  if (qzNetPipeCreate(network, port, &pipe, 0, &size) != QZ_SUCCESS) return;
  qzNetPipeFlush(network, pipe);
  qzNetPipeClose(network, pipe);
}

void useClocks(uint32_t network, uint32_t port) {
  uint32_t timeScale = 0;
  uint32_t leapSeconds[2];
  TsClockUuid master;
  TsClockUuid own;
  uint64_t offset = 0;
  qzNetTsGetStatus(network, QZ_TS_WHOLE_NETWORK, &timeScale, leapSeconds, &master, &own);
  qzNetTsResetClocks(network, &timeScale, leapSeconds, &master, &offset);
  uint32_t clock = 0;
  if (qzNetTsEthOpenClock(network, port, 0, 0, 0, &clock) == QZ_SUCCESS) qzNetTsCloseClock(clock);
}

// `queue` is where the events are read: the network's own handle, or a queue that several networks
// share. The calls go on after a failure, with whatever handles there are.
void useNetwork(uint32_t network, uint32_t queue) {
  // Starts as invalid, because the calls below pass it on even when no port was opened.
  uint32_t port = QZ_NET_INVALID_HANDLE;
  uint32_t other = QZ_NET_INVALID_HANDLE;
  SOUND(qzNetOpenVirtualPort(network, "VirtualA", &port, 1));
  SOUND(qzNetAddVirtualPort(network, "SwitchB", "Added", &other, 2));
  // PortC1 lies on the second device and SwitchB on the first, so one network is used across both.
  SOUND(qzNetConnectMeasurementPoint(network, "PortC1", &other, 3));
  SOUND(qzNetActivateNetwork(network));
  s_qz_eth_tx_frame frame{};
  frame.dataLength = 64;
  SOUND(qzNetEthSend(network, port, 1, &frame));
  s_qz_eth_event event;
  uint32_t wordCount = 0;
  SOUND(qzNetEthReceive(queue, &event, &wordCount, nullptr));
  SOUND(qzNetEthRequestChannelStatus(network));
  uint8_t address[QZ_ETH_MAC_ADDRESS_LENGTH];
  // Only an address that was handed out is given back.
  if (qzNetRequestMACAddress(network, address) == QZ_SUCCESS)
    qzNetReleaseMACAddress(network, address);
  usePipe(network, port);
  useClocks(network, port);
  SOUND(qzNetDeactivateNetwork(network));
}

void useOwnQueue() {
  uint32_t network = 0;
  if (!SOUND(qzNetEthOpenNetwork("Net1", &network, "fuzz", 0, 0))) return;
  useNetwork(network, network);
  qzNetCloseNetwork(network);
}

void useSharedQueue() {
  uint32_t queue = 0;
  uint32_t first = 0;
  uint32_t second = 0;
  if (!SOUND(qzNetEthCreateReceiveQueue(&queue, "fuzz", 1, 0))) return;
  // The short circuit fixes the order: both networks are added, then the queue is finalised, and
  // only then is it used. A failure at any step goes straight to closing the queue.
  if (SOUND(qzNetEthAddNetworkToReceiveQueue("Net1", queue, &first)) &&
      SOUND(qzNetEthAddNetworkToReceiveQueue("Net2", queue, &second)) &&
      SOUND(qzNetEthFinalizeReceiveQueue(queue)))
    useNetwork(first, queue);
  qzNetEthCloseReceiveQueue(queue);
}

}  // namespace

void buildMachine() {
  // Net1 is spread over both devices, so its switches have to be gathered from the two of them;
  // Net2 gives the shared queue a second network.
  const sim::NetworkDevice& first =
      sim::addNetworkDevice({.networks = {{"Net1",
                                           {{"SwitchA", {"VirtualA"}, {"PortA1"}, {1, 2}},
                                            {"SwitchB", {}, {"PortB1"}}}}}});
  sim::addNetworkDevice({.networks = {{"Net1", {{"SwitchC", {}, {"PortC1"}}}},
                                      {"Net2", {{"SwitchD", {"VirtualD"}, {"PortD1"}}}}},
                         .throughInterface = true});
  sim::addTimeSyncService().addClock(first.device());
}

void exercise(Input& input) {
  useSpoiltDrivers(input, {walkConfiguration, useOwnQueue, useSharedQueue});
}

}  // namespace fuzz
