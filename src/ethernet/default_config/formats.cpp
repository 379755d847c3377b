#include "ethernet/default_config/formats.h"

#include <algorithm>

#include "core/lookup_table.h"
#include "kqzapi/ethernet_default_config.h"

namespace {

constexpr TableRow<uint32_t, uint32_t> CAPACITIES[] = {
    {45, 65280}, {69, 65280}, {89, 65536}, {102, 16384}, {107, 65536},
};

constexpr EthIdVersion RECORDS_OF_TYPE_89[] = {{1, 3},  {16, 1}, {17, 1}, {18, 1},
                                               {21, 1}, {22, 1}, {24, 1}};
constexpr EthIdVersion RECORDS_OF_TYPE_102[] = {{1, 1}, {19, 1}};
constexpr EthIdVersion RECORDS_OF_TYPE_107[] = {{1, 1},  {25, 1}, {26, 1},
                                                {27, 1}, {21, 1}, {28, 1}};

constexpr TableRow<uint32_t, std::span<const EthIdVersion>> ALLOWED_RECORDS[] = {
    {89, RECORDS_OF_TYPE_89},
    {102, RECORDS_OF_TYPE_102},
    {107, RECORDS_OF_TYPE_107},
};

// A carrier holds the configuration of the remote device that it reaches.
uint32_t effectiveHwType(const s_canio_channel& channel) {
  const bool isCarrier = isOneOf(channel.hwType, {45, 69});
  return isCarrier ? channel.carriedHwType : channel.hwType;
}

}  // namespace

uint32_t defaultConfigCapacity(const s_canio_channel& channel) {
  return lookUp(CAPACITIES, channel.hwType, 0);
}

std::span<const EthIdVersion> allowedRecords(const s_canio_channel& channel) {
  return lookUp(ALLOWED_RECORDS, effectiveHwType(channel), {});
}

std::optional<uint32_t> versionOf(std::span<const EthIdVersion> ids, uint32_t id) {
  const auto found = std::ranges::find(ids, id, &EthIdVersion::id);
  return found != ids.end() ? std::optional(found->version) : std::nullopt;
}

uint32_t ethDefaultConfigCheckVersion(const s_canio_channel& channel,
                                      std::span<const EthIdVersion> deviceIds) {
  const auto theirs = versionOf(deviceIds, FORMAT_VERSION_ID);
  const auto ours = versionOf(allowedRecords(channel), FORMAT_VERSION_ID);
  if (!theirs || !ours) return QZ_ETH_CONFIG_FORMAT_UNKNOWN;
  if (*theirs == *ours) return QZ_ETH_CONFIG_FORMAT_EQUAL;
  return *theirs < *ours ? QZ_ETH_CONFIG_FORMAT_OLDER : QZ_ETH_CONFIG_FORMAT_NEWER;
}
