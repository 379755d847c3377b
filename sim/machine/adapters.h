// The machine's network adapters. They are only ever listed: nothing here sends a packet.
#pragma once

#include "platform/adapters.h"

namespace sim {

constexpr platform::AdapterAddress ipv4(uint32_t address, uint32_t prefixLength) {
  return {true, address, prefixLength};
}

// An Ethernet adapter that is up, with one address and the prefix of its network. Change any field.
platform::NetworkAdapter& addAdapter(uint32_t address, uint32_t prefixLength);

// For sim/native/ and sim/windows/: "GetAdaptersAddresses". An adapter takes 1 KiB of the buffer,
// and each of its addresses and prefixes 128 bytes.
uint32_t listAdapters(uint32_t& bufferSize, std::vector<platform::NetworkAdapter>& adapters);

}  // namespace sim
