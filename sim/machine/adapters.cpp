#include "sim/machine/adapters.h"

#include <deque>

#include "sim/machine/script.h"
#include "sim/machine/text.h"

namespace sim {
namespace {

constexpr uint32_t ETHERNET = 6;
constexpr uint32_t UP = 1;
constexpr uint32_t BUFFER_OVERFLOW = 111;
constexpr uint32_t NO_DATA = 232;

using Adapters = std::deque<platform::NetworkAdapter>;

}  // namespace

platform::NetworkAdapter& addAdapter(uint32_t address, uint32_t prefixLength) {
  const Lock lock;
  auto& all = shared<Adapters>();
  const auto hostBits = static_cast<uint32_t>((uint64_t{1} << (32 - prefixLength)) - 1);
  all.push_back({toUtf16("Ethernet " + std::to_string(all.size() + 1)),
                 ETHERNET,
                 UP,
                 {ipv4(address, prefixLength)},
                 {ipv4(address & ~hostBits, prefixLength)}});
  return all.back();
}

uint32_t listAdapters(uint32_t& bufferSize, std::vector<platform::NetworkAdapter>& adapters) {
  const Lock lock;
  if (const uint32_t fault = enterCall("GetAdaptersAddresses", bufferSize); fault != error::NONE) {
    return fault;
  }
  const auto& all = shared<Adapters>();
  if (all.empty()) return NO_DATA;
  size_t needed = 0;
  for (const platform::NetworkAdapter& adapter : all) {
    needed += 1024 + 128 * (adapter.unicastAddresses.size() + adapter.prefixes.size());
  }
  if (needed > bufferSize) {
    bufferSize = static_cast<uint32_t>(needed);
    return BUFFER_OVERFLOW;
  }
  adapters.insert(adapters.end(), all.begin(), all.end());
  return error::NONE;
}

}  // namespace sim
