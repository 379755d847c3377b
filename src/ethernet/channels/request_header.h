// The block of the requests that carry nothing but the application's handle, and the start of the
// longer ones.
#pragma once

#include <cstdint>

#include "ports/channel_port/senders.h"

struct EthRequestHeader {
  uint32_t userHandle = 0;
  uint32_t result = 0;
};
static_assert(sizeof(EthRequestHeader) == 8);

// The driver wants room for a reply in every block.
template <PlainBlock Block>
QZstatus sendToEthChannels(uint32_t portHandle, uint64_t selector, uint32_t code, Block block) {
  return canIoPortIoctl(portHandle, selector, exchanging(code, block));
}
