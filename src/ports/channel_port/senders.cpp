#include "ports/channel_port/senders.h"

QZstatus checkAccessParams(uint32_t portHandle, uint64_t selector) {
  const KCanIoPort* port = canIoPortGetReady(portHandle);
  return port != nullptr ? port->checkSelector(selector) : QZ_ERR_INVALID_PORT;
}

QZstatus canIoPortCheckSingleChannel(uint32_t portHandle, uint64_t selector) {
  uint32_t index = NO_CHANNEL;
  return canIoPortGetChannelIndex(portHandle, selector, index);
}

QZstatus canIoPortGetChannelIndex(uint32_t portHandle, uint64_t selector, uint32_t& index) {
  const KCanIoPort* port = canIoPortGetReady(portHandle);
  return port != nullptr ? port->selectorToSingleIndex(selector, index) : QZ_ERR_INVALID_PORT;
}

QZstatus canIoPortIoctl(uint32_t portHandle, uint64_t selector, const DeviceRequest& request,
                        uint32_t* bytesReturned) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port != nullptr && port->checkSelector(selector) != QZ_SUCCESS)
    return QZ_ERR_INVALID_CHANNEL_MASK;
  return forSelectedChannels(port, selector, [&](const PortChannel& channel) {
    uint32_t returned = 0;
    const QZstatus status = canioIoctl(channel.handle, request, &returned);
    if (status == QZ_SUCCESS && bytesReturned != nullptr) *bytesReturned = returned;
    return status;
  });
}

QZstatus canIoPortChannelIoctl(uint32_t portHandle, uint32_t channelIndex,
                               const DeviceRequest& request, uint32_t* bytesReturned) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  return port != nullptr ? port->channelIoctl(channelIndex, request, bytesReturned)
                         : QZ_ERR_INVALID_PORT;
}
