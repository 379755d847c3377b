// The computer's network adapters, as plain data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct AdapterAddress {
  bool isIpv4 = false;
  uint32_t address = 0;  // In host byte order; 0 unless it is IPv4.
  uint32_t prefixLength = 0;
};

constexpr uint32_t ADAPTER_TYPE_SOFTWARE_LOOPBACK = 24;
constexpr uint32_t ADAPTER_STATUS_UP = 1;

struct NetworkAdapter {
  std::u16string friendlyName;
  uint32_t type = 0;
  uint32_t operationalStatus = 0;
  std::vector<AdapterAddress> unicastAddresses;
  std::vector<AdapterAddress> prefixes;
};

// Appends all adapters in the system's order, and answers the Windows error. `bufferSize` is the
// room that the system gets; after WIN32_BUFFER_OVERFLOW it is the room that it needs.
uint32_t listAdapters(uint32_t& bufferSize, std::vector<NetworkAdapter>& adapters);

}  // namespace platform
