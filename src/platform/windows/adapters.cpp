#include "platform/adapters.h"

// Must come before the other Windows headers.
#include <winsock2.h>

#include <iphlpapi.h>

#include "platform/windows/win32.h"

namespace platform {
namespace {

AdapterAddress toAddress(const SOCKET_ADDRESS& socket, uint32_t prefixLength) {
  if (socket.lpSockaddr == nullptr || socket.lpSockaddr->sa_family != AF_INET)
    return {.prefixLength = prefixLength};
  const IN_ADDR address = reinterpret_cast<const sockaddr_in*>(socket.lpSockaddr)->sin_addr;
  return {true, __builtin_bswap32(address.s_addr), prefixLength};
}

NetworkAdapter toAdapter(const IP_ADAPTER_ADDRESSES& source) {
  NetworkAdapter adapter;
  if (source.FriendlyName != nullptr)
    adapter.friendlyName = reinterpret_cast<const char16_t*>(source.FriendlyName);
  adapter.type = source.IfType;
  adapter.operationalStatus = source.OperStatus;
  for (const auto* unicast = source.FirstUnicastAddress; unicast; unicast = unicast->Next)
    adapter.unicastAddresses.push_back(toAddress(unicast->Address, unicast->OnLinkPrefixLength));
  for (const auto* prefix = source.FirstPrefix; prefix; prefix = prefix->Next)
    adapter.prefixes.push_back(toAddress(prefix->Address, prefix->PrefixLength));
  return adapter;
}

}  // namespace

uint32_t listAdapters(uint32_t& bufferSize, std::vector<NetworkAdapter>& adapters) {
  // Whole records, for their alignment. The system puts what they point to behind the first.
  std::vector<IP_ADAPTER_ADDRESSES> buffer(bufferSize / sizeof(IP_ADAPTER_ADDRESSES) + 1);
  ULONG size = bufferSize;
  const ULONG result =
      GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr, buffer.data(), &size);
  bufferSize = size;
  if (result != NO_ERROR || size == 0) return result;
  for (const auto* adapter = buffer.data(); adapter; adapter = adapter->Next)
    adapters.push_back(toAdapter(*adapter));
  return result;
}

}  // namespace platform
