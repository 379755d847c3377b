// Sending datagrams to the LIN firmware, and waiting for its answers. Under the API lock, with a
// port handle below PORT_COUNT.
#pragma once

#include <span>

#include "buses/lin/datagram.h"
#include "core/channels/channel_list.h"

// For a channel that a port has selected, or has accepted as the meaning of a selector. Those are
// all in the channel list, which never shrinks.
inline LinChannelContext& linContextOf(uint32_t channelIndex) {
  return channelList()[channelIndex].lin;
}

QZstatus linSendBytes(uint32_t portHandle, uint64_t selector, std::span<const std::byte> command);

// One datagram to each selected channel.
template <PlainBlock Command>
QZstatus linSend(uint32_t portHandle, uint64_t selector, const Command& command) {
  static_assert(sizeof command <= sizeof s_qz_bus_event::tagData);
  return linSendBytes(portHandle, selector, bytesOf(command));
}

// Takes answers from the status queue, and lets each update its channel, until that channel has
// sent that one. False after a refusal, and when the tries are used up.
bool linProcessUntil(LinReport opcode, uint32_t portHandle, uint32_t channelIndex);

// Sends a command without parameters. QZ_ERROR unless the channel then reports that state.
QZstatus linSendOpcode(LinCommand opcode, uint32_t portHandle, uint32_t channelIndex,
                       LinState expectedState);

// Switches the transceiver's high-speed mode, and waits until that is confirmed.
QZstatus linSetTrxFlashMode(uint32_t portHandle, uint32_t channelIndex, bool on);

// Sets a baud rate above the normal range, and waits until that is confirmed.
QZstatus linBaudRateChange(uint32_t portHandle, uint32_t channelIndex, uint32_t baudRate);
