// The DLL's question for the network adapters, answered in the system's own linked records.

// Must come before the other Windows headers.
#include <winsock2.h>

#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <memory_resource>

#include "sim/machine/adapters.h"
#include "sim/windows/redirect.h"

namespace sim {
namespace {

using Arena = std::pmr::polymorphic_allocator<>;

SOCKET_ADDRESS socketAddress(const platform::AdapterAddress& address, Arena arena) {
  if (!address.isIpv4) {
    auto* socket = arena.new_object<sockaddr_in6>();
    socket->sin6_family = AF_INET6;
    return {reinterpret_cast<sockaddr*>(socket), sizeof *socket};
  }
  auto* socket = arena.new_object<sockaddr_in>();
  socket->sin_family = AF_INET;
  auto& bytes = socket->sin_addr.S_un.S_un_b;
  bytes = {static_cast<u_char>(address.address >> 24), static_cast<u_char>(address.address >> 16),
           static_cast<u_char>(address.address >> 8), static_cast<u_char>(address.address)};
  return {reinterpret_cast<sockaddr*>(socket), sizeof *socket};
}

// Adds a zeroed record at the end of a chain, and moves `end` behind it.
template <class Record>
Record& append(Record**& end, Arena arena) {
  Record& record = *(*end = arena.new_object<Record>());
  end = &record.Next;
  return record;
}

void describe(const platform::NetworkAdapter& adapter, IP_ADAPTER_ADDRESSES& record,
              bool withPrefixes, Arena arena) {
  const std::u16string& name = adapter.friendlyName;
  record.FriendlyName = arena.allocate_object<wchar_t>(name.size() + 1);
  std::copy_n(name.c_str(), name.size() + 1, record.FriendlyName);
  record.IfType = adapter.type;
  record.OperStatus = static_cast<IF_OPER_STATUS>(adapter.operationalStatus);

  for (auto** end = &record.FirstUnicastAddress; const auto& address : adapter.unicastAddresses) {
    auto& unicast = append(end, arena);
    unicast.Address = socketAddress(address, arena);
    unicast.OnLinkPrefixLength = static_cast<UINT8>(address.prefixLength);
  }
  if (!withPrefixes) return;
  for (auto** end = &record.FirstPrefix; const auto& address : adapter.prefixes) {
    auto& prefix = append(end, arena);
    prefix.Address = socketAddress(address, arena);
    prefix.PrefixLength = address.prefixLength;
  }
}

ULONG WINAPI getAdaptersAddresses(ULONG /*family*/, ULONG flags, void* /*reserved*/,
                                  IP_ADAPTER_ADDRESSES* buffer, uint32_t* size) {
  std::vector<platform::NetworkAdapter> adapters;
  const uint32_t result = sim::listAdapters(*size, adapters);
  if (result != NO_ERROR) return result;

  std::pmr::monotonic_buffer_resource room(buffer, *size, std::pmr::null_memory_resource());
  IP_ADAPTER_ADDRESSES* first = nullptr;  // Comes to lie at the start of the buffer.
  for (auto** end = &first; const platform::NetworkAdapter& adapter : adapters) {
    describe(adapter, append(end, &room), (flags & GAA_FLAG_INCLUDE_PREFIX) != 0, &room);
  }
  return NO_ERROR;
}

const Redirect REDIRECT{"GetAdaptersAddresses", getAdaptersAddresses};

}  // namespace
}  // namespace sim
