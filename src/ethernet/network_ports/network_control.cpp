// The requests that go to every segment of an open network: activation and status.
#include <array>

#include "core/export_frame.h"
#include "core/io/device_request.h"
#include "ethernet/export_trace.h"
#include "ethernet/network_ports/driver_status.h"
#include "ethernet/network_ports/network_port.h"
#include "ethernet/network_ports/receive.h"
#include "kqzapi/network.h"

namespace {

constexpr uint32_t ETH_IOCTL_NET_ACTIVATE = 0xD000209C;
constexpr uint32_t ETH_IOCTL_NET_DEACTIVATE = 0xD00020A0;
constexpr uint32_t ETH_IOCTL_NET_REQUEST_CHANNEL_STATUS = 0xD0002108;

QZstatus command(const KNetSegment& segment, uint32_t code) {
  return sendIgnoringReply(segment.device.get(), code, std::array<uint8_t, 40>{});
}

// Stops at the first failure.
QZstatus commandAll(const KNetPort& network, uint32_t code) {
  for (const KNetSegment& segment : network.segments) {
    if (const QZstatus status = command(segment, code); status != QZ_SUCCESS) return status;
  }
  return QZ_SUCCESS;
}

void ethCoreRemoveVirtualPorts(KNetSegment& segment) {
  std::erase_if(segment.virtualPorts, [](const KNetVirtualPort& port) { return port.removable; });
}

QZstatus ethCoreDeactivateNetwork(uint32_t networkHandle) {
  KNetPort* network = ethCoreGetNetworkPort(networkHandle);
  if (network == nullptr) return QZ_ERR_INVALID_HANDLE;
  for (KNetSegment& segment : network->segments) {
    const QZstatus status = command(segment, ETH_IOCTL_NET_DEACTIVATE);
    ethCoreRemoveVirtualPorts(segment);
    if (status != QZ_SUCCESS) return status;
  }
  return QZ_SUCCESS;
}

QZstatus ethCoreActivateNetwork(uint32_t networkHandle) {
  const KNetPort* network = ethCoreGetNetworkPort(networkHandle);
  if (network == nullptr) return QZ_ERR_INVALID_HANDLE;
  // A shared queue is left alone: it holds the events of other networks too.
  if (network->type == NetPortType::ownNetwork) {
    const QZstatus flushed = ethCoreNetFlushReceiveQueue(networkHandle);
    if (flushed != QZ_SUCCESS) return flushed;
  }
  const QZstatus status = commandAll(*network, ETH_IOCTL_NET_ACTIVATE);
  if (status != QZ_SUCCESS) ethCoreDeactivateNetwork(networkHandle);
  return deniedMeansOnline(status);
}

QZstatus ethCoreNetRequestChannelStatus(uint32_t networkHandle) {
  const KNetPort* network = ethCoreGetNetworkPort(networkHandle);
  if (network == nullptr) return QZ_ERR_INVALID_HANDLE;
  return deniedMeansOffline(commandAll(*network, ETH_IOCTL_NET_REQUEST_CHANNEL_STATUS));
}

}  // namespace

QZstatus qzNetActivateNetwork(uint32_t networkHandle) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreActivateNetwork, networkHandle);
  return traceResult("qzNetActivateNetwork: ethCoreActivateNetwork", status);
}

QZstatus qzNetDeactivateNetwork(uint32_t networkHandle) {
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreDeactivateNetwork, networkHandle);
  return traceResult("qzNetDeactivateNetwork: ethCoreDeactivateNetwork", status);
}

QZstatus qzNetEthRequestChannelStatus(uint32_t networkHandle) {
  const ApiLock lock;
  return traceStatusName(callGuarded(ethCoreNetRequestChannelStatus, networkHandle));
}
