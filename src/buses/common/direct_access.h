// For the families whose channels can be configured without a port. Under the API lock.
#pragma once

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "ports/channel_port/senders.h"

inline bool isKnownChannel(uint64_t channelIndex) { return channelIndex < channelList().count(); }

// Sends through the port. Without one, opens the channel with `access` for this request alone.
inline QZstatus sendToPortOrChannel(uint32_t portHandle, uint64_t channelIndex,
                                    const DeviceRequest& request,
                                    ChannelAccess access = ChannelAccess::normal) {
  if (!isKnownChannel(channelIndex)) return QZ_ERR_INVALID_CHAN_INDEX;
  if (portHandle != QZ_INVALID_PORT_HANDLE)
    return canIoPortIoctl(portHandle, channelIndex, request);
  return sendToClosedChannel(channelList()[static_cast<uint32_t>(channelIndex)], request, access);
}
