// The handles of virtual ports and measurement points, and the devices behind them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "ethernet/network_ports/network_port.h"

// A handle holds three 8-bit numbers that count from 1: of the segment, the virtual port and the
// measurement point.

constexpr uint32_t virtualPortHandle(size_t segmentIndex, size_t index) {
  return static_cast<uint32_t>((segmentIndex + 1) << 16 | (index + 1) << 8);
}

constexpr uint32_t measurementPointHandle(size_t segmentIndex, size_t index) {
  return static_cast<uint32_t>((segmentIndex + 1) << 16 | (index + 1));
}

struct EthPort {
  const KNetSegment* segment;
  uint16_t id;  // The driver's.
};

// Nothing when the handle is not valid for that network.
std::optional<EthPort> findEthPort(const KNetPort& network, uint32_t ethPortHandle);

// The driver's id of a virtual port or measurement point, and the device of its segment. Answers
// QZ_ERR_INVALID_HANDLE for a wrong `networkHandle`, QZ_ERR_INVALID_PORT for a wrong port.
QZstatus ethCoreGetDeviceHandle(uint32_t networkHandle, uint32_t ethPortHandle, uint16_t& id,
                                platform::Handle& device);

// Appends the device of each segment on that hardware, once for each time that it lists the clock.
QZstatus ethCoreGetDeviceHandles(uint32_t clockId, uint32_t hwType, uint32_t hwIndex,
                                 uint32_t networkHandle, std::vector<platform::Handle>& devices);
