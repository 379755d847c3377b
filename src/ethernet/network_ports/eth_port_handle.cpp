#include "ethernet/network_ports/eth_port_handle.h"

#include "core/bytes.h"

namespace {

// Null for the number 0, and past the end.
template <typename Item>
const Item* numbered(const std::vector<Item>& items, uint32_t number) {
  return number >= 1 && number <= items.size() ? &items[number - 1] : nullptr;
}

}  // namespace

std::optional<EthPort> findEthPort(const KNetPort& network, uint32_t ethPortHandle) {
  const KNetSegment* segment = numbered(network.segments, (ethPortHandle >> 16) & 0xFF);
  if (segment == nullptr || hasBit(ethPortHandle, 31)) return std::nullopt;

  const uint32_t virtualPortNumber = (ethPortHandle >> 8) & 0xFF;
  const auto* virtualPort = numbered(segment->virtualPorts, virtualPortNumber);
  const auto* port = numbered(segment->measurementPoints, ethPortHandle & 0xFF);
  if (virtualPort != nullptr && port == nullptr) return EthPort{segment, virtualPort->id};
  if (virtualPortNumber == 0 && port != nullptr) return EthPort{segment, port->id};
  return std::nullopt;
}

QZstatus ethCoreGetDeviceHandle(uint32_t networkHandle, uint32_t ethPortHandle, uint16_t& id,
                                platform::Handle& device) {
  const KNetPort* network = ethCoreGetNetworkPort(networkHandle);
  if (network == nullptr) return QZ_ERR_INVALID_HANDLE;
  const std::optional<EthPort> port = findEthPort(*network, ethPortHandle);
  if (!port) return QZ_ERR_INVALID_PORT;
  id = port->id;
  device = port->segment->device.get();
  return QZ_SUCCESS;
}

QZstatus ethCoreGetDeviceHandles(uint32_t clockId, uint32_t hwType, uint32_t hwIndex,
                                 uint32_t networkHandle, std::vector<platform::Handle>& devices) {
  const KNetPort* network = ethCoreGetNetworkPort(networkHandle);
  if (network == nullptr) return QZ_ERR_INVALID_HANDLE;
  for (const KNetSegment& segment : network->segments) {
    if (!segment.isOnDevice(hwType, hwIndex)) continue;
    for (const uint32_t listed : segment.clockIds) {
      if (listed == clockId) devices.push_back(segment.device.get());
    }
  }
  return QZ_SUCCESS;
}
