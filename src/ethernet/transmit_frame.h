// The rules for a frame that an application wants to send, on a channel or on a network.
#pragma once

#include <cstddef>

#include "kqzapi/ethernet_records.h"

// Leaves the data length to the caller: channels and networks have different limits.
inline bool hasValidHeader(const s_qz_eth_tx_frame& frame) {
  return (frame.reserved0 | (frame.flags & ~QZ_ETH_TX_FLAG_0) | frame.reserved10 |
          frame.reserved12[0] | frame.reserved12[1] | frame.reserved12[2] | frame.reserved12[3]) ==
         0;
}

// The header and the data in use. The application's memory may end there.
inline size_t usedSizeOf(const s_qz_eth_tx_frame& frame) {
  return offsetof(s_qz_eth_tx_frame, data) + frame.dataLength;
}
