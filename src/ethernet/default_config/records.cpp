#include "ethernet/default_config/records.h"

#include <algorithm>
#include <cstring>

#include "core/bytes.h"
#include "kqzapi/ethernet_default_config.h"

namespace {

struct RecordHeader {
  uint32_t id;
  uint32_t version;
  uint32_t length;
};
static_assert(sizeof(RecordHeader) == 12);

size_t storedSize(const EthDefaultConfigRecord& record) {
  return sizeof(RecordHeader) + record.data.size();
}

// Nothing unless the bytes start with a whole record.
std::optional<EthDefaultConfigRecord> firstRecordOf(std::span<const std::byte> bytes) {
  RecordHeader header{};
  if (bytes.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (header.length > bytes.size() - sizeof header) return std::nullopt;
  return {{header.id, header.version, bytes.subspan(sizeof header, header.length)}};
}

// Where the record is, or else where the whole records end. A new record belongs there: behind a
// damaged one, nobody would find it.
size_t placeOf(std::span<const std::byte> block, uint32_t id) {
  size_t offset = 0;
  while (const auto record = firstRecordOf(block.subspan(offset))) {
    if (record->id == id) break;
    offset += storedSize(*record);
  }
  return offset;
}

void append(std::vector<std::byte>& block, std::span<const std::byte> bytes) {
  block.insert(block.end(), bytes.begin(), bytes.end());
}

}  // namespace

std::optional<EthDefaultConfigRecord> ethDefaultConfigFindRecord(std::span<const std::byte> block,
                                                                 uint32_t id) {
  return firstRecordOf(block.subspan(placeOf(block, id)));
}

QZstatus ethDefaultConfigWriteRecord(std::vector<std::byte>& block, size_t capacity,
                                     const EthDefaultConfigRecord& record, bool& changed) {
  if (record.data.size() > QZ_ETH_MAX_CONFIG_RECORD_LENGTH) return QZ_ERR_INVALID_SIZE;
  const std::span before = std::span(block).first(placeOf(block, record.id));
  std::span after = std::span(block).subspan(before.size());
  if (const auto replaced = firstRecordOf(after)) after = after.subspan(storedSize(*replaced));
  if (before.size() + storedSize(record) + after.size() > capacity) return QZ_ERR_NO_RESOURCES;

  const RecordHeader header{record.id, record.version, static_cast<uint32_t>(record.data.size())};
  std::vector<std::byte> result(before.begin(), before.end());
  append(result, bytesOf(header));
  append(result, record.data);
  append(result, after);
  if (result != block) changed = true;
  block = std::move(result);
  return QZ_SUCCESS;
}
