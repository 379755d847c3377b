// The bypass between two Ethernet ports of a device.
#include "core/export_frame.h"
#include "core/version.h"
#include "ethernet/channels/request_header.h"
#include "ethernet/export_trace.h"
#include "kqzapi/ethernet_channel.h"

namespace {

constexpr uint32_t ETH_IOCTL_SET_BYPASS = 0xD0002018;

// Before this version, devices of this type had to be told both ends of a bypass.
constexpr uint32_t HW_TYPE_WITH_PAIRED_BYPASS = 65;
constexpr uint64_t FIRST_VERSION_WITH_SINGLE_BYPASS = packVersion(9, 4, 0, 0);

struct BypassRequest {
  EthRequestHeader header;
  uint32_t mode;
  uint32_t ownHwChannel = 0;
  uint32_t partnerHwChannel = 0;
};
static_assert(sizeof(BypassRequest) == 20);

bool needsPartner(const PortChannel& channel) {
  return channel.hwType == HW_TYPE_WITH_PAIRED_BYPASS &&
         channel.version1 < FIRST_VERSION_WITH_SINGLE_BYPASS;
}

bool canPair(const PortChannel& first, const PortChannel& second) {
  return first.isOnDeviceOf(second) && first.connectedBusType == second.connectedBusType &&
         first.hwChannel != second.hwChannel && first.initAccess && second.initAccess;
}

QZstatus ethCoreSetBypassSingle(KCanIoPort& port, uint32_t index, BypassRequest request) {
  return port.channelIoctl(index, exchanging(ETH_IOCTL_SET_BYPASS, request));
}

// The second channel is told even when the first has refused.
QZstatus ethCoreSetBypassPair(KCanIoPort& port, uint32_t first, uint32_t second,
                              BypassRequest request) {
  if (!canPair(port.channel(first), port.channel(second))) return QZ_ERR_INVALID_ACCESS;
  request.ownHwChannel = port.channel(first).hwChannel;
  request.partnerHwChannel = port.channel(second).hwChannel;
  const QZstatus firstStatus = ethCoreSetBypassSingle(port, first, request);
  std::swap(request.ownHwChannel, request.partnerHwChannel);
  const QZstatus secondStatus = ethCoreSetBypassSingle(port, second, request);
  return secondStatus != QZ_SUCCESS ? secondStatus : firstStatus;
}

QZstatus ethCoreSetBypass(uint32_t portHandle, uint64_t selector, uint16_t userHandle,
                          uint32_t mode) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr || port->bus() != QZ_BUS_ETHERNET) return QZ_ERR_INVALID_PORT;
  if (!port->hasInitAccess(selector)) return QZ_ERR_INVALID_ACCESS;

  const BypassRequest request{{userHandle}, mode};
  uint32_t partner = NO_CHANNEL;
  for (const auto [index, channel] : port->select(selector)) {
    if (index == partner) continue;
    partner = needsPartner(channel) ? index + 1 : NO_CHANNEL;
    const QZstatus status = partner != NO_CHANNEL
                                ? ethCoreSetBypassPair(*port, index, partner, request)
                                : ethCoreSetBypassSingle(*port, index, request);
    if (status != QZ_SUCCESS) return status;
  }
  return QZ_SUCCESS;
}

}  // namespace

QZstatus qzEthSetBypass(uint32_t portHandle, uint64_t selector, uint16_t userHandle,
                        uint32_t mode) {
  const ApiLock lock;
  return traceResult("qzEthSetBypass: ethCoreSetBypass",
                     callGuarded(ethCoreSetBypass, portHandle, selector, userHandle, mode));
}
