// Reaching the selected channels of a port by its handle. Under the API lock.
#pragma once

#include <cstdint>

#include "ports/channel_port/can_io_port.h"

// Checks. Each answers QZ_ERR_INVALID_PORT unless the handle names a finalized port of channels.

// The port's verdict on the selector.
QZstatus checkAccessParams(uint32_t portHandle, uint64_t selector);
// QZ_ERR_INVALID_CHAN_INDEX unless the selector names exactly one channel.
QZstatus canIoPortCheckSingleChannel(uint32_t portHandle, uint64_t selector);
QZstatus canIoPortGetChannelIndex(uint32_t portHandle, uint64_t selector, uint32_t& index);

// Senders

// Runs `send(PortChannel&)` for each selected channel until one fails, and answers that failure.
// QZ_ERR_INVALID_PORT for a null port. The selector is not checked, and may select nothing.
template <typename Send>
QZstatus forSelectedChannels(KCanIoPort* port, uint64_t selector, Send send) {
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  for (const auto [index, channel] : port->select(selector)) {
    if (const QZstatus status = send(channel); status != QZ_SUCCESS) return status;
  }
  return QZ_SUCCESS;
}

// The same, but it goes on after a failure, and answers the last one.
template <typename Send>
QZstatus forAllSelectedChannels(KCanIoPort* port, uint64_t selector, Send send) {
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  QZstatus lastFailure = QZ_SUCCESS;
  for (const auto [index, channel] : port->select(selector)) {
    if (const QZstatus status = send(channel); status != QZ_SUCCESS) lastFailure = status;
  }
  return lastFailure;
}

// Sends one request to each selected channel of a ready port, until one fails. All use the same
// blocks, so each sees the reply of the one before. QZ_ERR_INVALID_CHANNEL_MASK for a selector that
// the port refuses. `bytesReturned` is that of the last request that succeeded.
QZstatus canIoPortIoctl(uint32_t portHandle, uint64_t selector, const DeviceRequest& request,
                        uint32_t* bytesReturned = nullptr);

// The same for a block that needs no reply.
template <PlainBlock Block>
QZstatus sendToChannels(uint32_t portHandle, uint64_t selector, uint32_t code, const Block& block) {
  return canIoPortIoctl(portHandle, selector, sending(code, block));
}

// `KCanIoPort::channelIoctl` on a ready port.
QZstatus canIoPortChannelIoctl(uint32_t portHandle, uint32_t channelIndex,
                               const DeviceRequest& request, uint32_t* bytesReturned = nullptr);
