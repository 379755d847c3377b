// Moving a default configuration between the library and the device of a channel.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kqzapi/status.h"

struct EthIdVersion {
  uint32_t id;
  uint32_t version;
};
static_assert(sizeof(EthIdVersion) == 8);

// Each opens the channel for its one request, and writes its outputs on success only. The reads
// answer QZ_ERR_WRONG_PARAMETER for a channel that is not present.

// The records that the device knows, with the version that it expects of each.
QZstatus ethDefaultConfigDrvReadHeader(uint32_t channelIndex, std::vector<EthIdVersion>& ids);
// At most `capacity` bytes of records, and the word that was stored with them.
QZstatus ethDefaultConfigDrvReadData(uint32_t channelIndex, uint32_t capacity, uint32_t& blockWord,
                                     std::vector<std::byte>& records);
// The index must be in the channel list.
QZstatus ethDefaultConfigDrvWrite(uint32_t channelIndex, uint32_t blockWord,
                                  std::span<const std::byte> records);
