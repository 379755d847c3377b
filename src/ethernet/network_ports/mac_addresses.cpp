// Borrowing MAC addresses from the devices of a network.
#include <algorithm>
#include <array>

#include "core/export_frame.h"
#include "core/io/device_request.h"
#include "ethernet/export_trace.h"
#include "ethernet/network_ports/network_port.h"
#include "kqzapi/network.h"

namespace {

using MacAddress = std::array<uint8_t, QZ_ETH_MAC_ADDRESS_LENGTH>;

constexpr uint32_t ETH_IOCTL_NET_MAC_ADDRESS = 0xD0002104;
constexpr MacAddress NO_ADDRESS{};

struct MacAddressBlock {
  uint8_t header[8];
  MacAddress address;
};
static_assert(sizeof(MacAddressBlock) == 14);

// `NO_ADDRESS` asks for an address; any other is given back. The first segment that answers in
// full ends the search.
QZstatus ethCoreNetMacAddressRequest(uint32_t networkHandle, MacAddress& address) {
  const KNetPort* network = ethCoreGetNetworkPort(networkHandle);
  if (network == nullptr) return QZ_ERR_INVALID_HANDLE;

  QZstatus result = QZ_SUCCESS;
  for (const KNetSegment& segment : network->segments) {
    MacAddressBlock block{{}, address};
    uint32_t returned = 0;
    const QZstatus status =
        canioIoctl(segment.device.get(), exchanging(ETH_IOCTL_NET_MAC_ADDRESS, block), &returned);
    if (status == QZ_SUCCESS && returned == sizeof block) {
      address = block.address;
      return QZ_SUCCESS;
    }
    const bool isFirstFailure = result == QZ_SUCCESS;
    if (status != QZ_SUCCESS) {
      result = isFirstFailure && status == QZ_ERR_NOT_IMPLEMENTED ? QZ_ERR_NOT_SUPPORTED : status;
    } else if (isFirstFailure) {
      result = QZ_ERR_NO_DATA_DETECTED;
    }
  }
  return result;
}

}  // namespace

QZstatus qzNetRequestMACAddress(uint32_t networkHandle,
                                uint8_t address[QZ_ETH_MAC_ADDRESS_LENGTH]) {
  if (address == nullptr) return QZ_ERR_WRONG_PARAMETER;
  MacAddress lent = NO_ADDRESS;
  const ApiLock lock;
  QZstatus status = callGuarded(ethCoreNetMacAddressRequest, networkHandle, lent);
  if (status == QZ_SUCCESS && lent == NO_ADDRESS) status = QZ_ERR_NO_DATA_DETECTED;
  std::ranges::copy(lent, address);
  return traceStatusName(status);
}

QZstatus qzNetReleaseMACAddress(uint32_t networkHandle,
                                const uint8_t address[QZ_ETH_MAC_ADDRESS_LENGTH]) {
  MacAddress lent = NO_ADDRESS;
  if (address != nullptr) std::copy_n(address, lent.size(), lent.begin());
  if (lent == NO_ADDRESS) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return traceStatusName(callGuarded(ethCoreNetMacAddressRequest, networkHandle, lent));
}
