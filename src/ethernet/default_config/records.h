// The records of a default configuration, back to back, as the device stores them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "kqzapi/status.h"

// Its data belongs to the block.
struct EthDefaultConfigRecord {
  uint32_t id;
  uint32_t version;
  std::span<const std::byte> data;
};

// A record that runs past the end of the block ends the search.
std::optional<EthDefaultConfigRecord> ethDefaultConfigFindRecord(std::span<const std::byte> block,
                                                                 uint32_t id);

// Adds the record, or replaces the one with its id. Sets `changed` unless the block held just that
// record already. A failure leaves the block as it was.
QZstatus ethDefaultConfigWriteRecord(std::vector<std::byte>& block, size_t capacity,
                                     const EthDefaultConfigRecord& record, bool& changed);
