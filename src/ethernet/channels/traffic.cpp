#include "ethernet/channels/traffic.h"

#include <cstring>

#include "core/export_frame.h"
#include "ethernet/channels/request_header.h"
#include "ethernet/export_trace.h"
#include "ethernet/transmit_frame.h"
#include "kqzapi/ethernet_channel.h"

namespace {

constexpr uint32_t ETH_IOCTL_REQUEST_STATUS = 0xD000200C;
constexpr uint32_t ETH_IOCTL_TRANSMIT = 0xD0002010;
constexpr uint32_t ETH_IOCTL_RESTRICT_EVENTS = 0xD0002038;

constexpr uint32_t APPLICATION_EVENTS = 3;

struct TransmitRequest {
  EthRequestHeader header;
  s_qz_eth_tx_frame frame{};
};
static_assert(sizeof(TransmitRequest) == 1648);

struct RestrictEventsRequest {
  EthRequestHeader header{};
  uint32_t events;
  uint8_t reserved[28]{};
};
static_assert(sizeof(RestrictEventsRequest) == 40);

QZstatus ethCoreRestrictAppEvents(uint32_t portHandle, uint64_t selector, uint32_t events) {
  return sendToEthChannels(portHandle, selector, ETH_IOCTL_RESTRICT_EVENTS,
                           RestrictEventsRequest{.events = events});
}

QZstatus ethCoreRequestChannelStatus(uint32_t portHandle, uint64_t selector, uint16_t userHandle) {
  return sendToEthChannels(portHandle, selector, ETH_IOCTL_REQUEST_STATUS,
                           EthRequestHeader{userHandle});
}

QZstatus ethCoreTransmit(uint32_t portHandle, uint64_t selector, uint16_t userHandle,
                         const s_qz_eth_tx_frame* frame) {
  if (frame == nullptr || frame->dataLength > QZ_ETH_MAX_DATA_LENGTH) return QZ_ERR_WRONG_PARAMETER;
  const KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  if (port->checkSelector(selector) != QZ_SUCCESS) return QZ_ERR_INVALID_ACCESS;
  if (!hasValidHeader(*frame)) return QZ_ERR_WRONG_PARAMETER;

  TransmitRequest request{{userHandle}};
  std::memcpy(&request.frame, frame, usedSizeOf(*frame));
  return canIoPortIoctl(portHandle, selector, exchanging(ETH_IOCTL_TRANSMIT, request));
}

}  // namespace

QZstatus ethFinalizeHook(KCanIoPort& port) {
  const QZstatus status =
      ethCoreRestrictAppEvents(port.getPortHandle(), port.channelMask(), APPLICATION_EVENTS);
  TRACE(QZ_INIT, "qzOpenPort, ethCoreRestrictAppEvents: %d\n", status);
  return status;
}

QZstatus qzEthRequestChannelStatus(uint32_t portHandle, uint64_t selector, uint16_t userHandle) {
  const ApiLock lock;
  return traceResult("qzEthRequestChannelStatus, ethCoreRequestChannelStatus",
                     callGuarded(ethCoreRequestChannelStatus, portHandle, selector, userHandle));
}

QZstatus qzEthTransmit(uint32_t portHandle, uint64_t selector, uint16_t userHandle,
                       const s_qz_eth_tx_frame* frame) {
  const ApiLock lock;
  return traceResult("qzEthTransmit: ethCoreTransmit",
                     callGuarded(ethCoreTransmit, portHandle, selector, userHandle, frame));
}
