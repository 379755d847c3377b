#include "remote/host_networks.h"

#include <algorithm>

#include "core/trace.h"
#include "platform/adapters.h"
#include "platform/last_error.h"
#include "platform/unicode.h"

using platform::AdapterAddress;
using platform::NetworkAdapter;

namespace {

std::vector<NetworkAdapter> readAdapters() {
  uint32_t bufferSize = 64 * 1024;
  std::vector<NetworkAdapter> adapters;
  if (platform::listAdapters(bufferSize, adapters) == platform::WIN32_BUFFER_OVERFLOW)
    platform::listAdapters(bufferSize, adapters);
  return adapters;
}

bool isUsable(const NetworkAdapter& adapter) {
  if (adapter.type == platform::ADAPTER_TYPE_SOFTWARE_LOOPBACK) {
    TRACE(STREAM_BASIC, "getRemoteDeviceInfo, skip software loopback interface\n");
    return false;
  }
  if (adapter.operationalStatus != platform::ADAPTER_STATUS_UP) {
    TRACE(STREAM_BASIC, "getRemoteDeviceInfo, skip interface, not in operational state\n");
    return false;
  }
  return !adapter.prefixes.empty();
}

// The length is 1 to 32.
uint32_t maskOf(const AdapterAddress& prefix) { return ~uint32_t{0} << (32 - prefix.prefixLength); }

// An adapter's prefixes also hold its own addresses, and those for broadcast and multicast.
bool isNetworkOf(const AdapterAddress& prefix, uint32_t host) {
  return prefix.isIpv4 && prefix.prefixLength >= 1 && prefix.prefixLength <= 32 &&
         prefix.address != 0 && prefix.address != host && prefix.address == (host & maskOf(prefix));
}

void appendNetworks(const NetworkAdapter& adapter, std::vector<s_remote_ip_settings>& networks) {
  for (const AdapterAddress& host : adapter.unicastAddresses) {
    if (!host.isIpv4) continue;
    TRACE(STREAM_BASIC, "getRemoteDeviceInfo, unicast address IPv4, ip : 0x%08x, prefix %d\n",
          host.address, host.prefixLength);
    const auto prefix = std::ranges::find_if(adapter.prefixes, [&](const AdapterAddress& each) {
      return isNetworkOf(each, host.address);
    });
    if (prefix == adapter.prefixes.end()) continue;
    TRACE(STREAM_BASIC,
          "getRemoteDeviceInfo, address prefix IPv4, ip : 0x%08x, length %d, mask 0x%08x, net "
          "broadcast 0x%08x\n",
          prefix->address, prefix->prefixLength, maskOf(*prefix),
          prefix->address | ~maskOf(*prefix));

    s_remote_ip_settings& network = networks.emplace_back();
    network.address.v4 = host.address;
    network.prefixLength = prefix->prefixLength;
    network.ipVersion = QZ_IP_VERSION_4;
  }
}

}  // namespace

std::vector<s_remote_ip_settings> collectHostIpv4Networks() {
  std::vector<s_remote_ip_settings> networks;
  int number = 0;
  for (const NetworkAdapter& adapter : readAdapters()) {
    ++number;
    TRACE(STREAM_BASIC, "getRemoteDeviceInfo, %d: interface %s\n", number,
          platform::toUtf8(adapter.friendlyName).value_or("").c_str());
    if (isUsable(adapter)) appendNetworks(adapter, networks);
  }
  return networks;
}
