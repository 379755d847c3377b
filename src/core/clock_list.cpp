#include "core/clock_list.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/discovery/status_ports.h"
#include "core/export_frame.h"
#include "core/hardware_types.h"
#include "kqzapi/time_sync.h"

namespace {

constexpr uint32_t TS_IOCTL_GET_CLOCKS = 0x80002C2C;
constexpr uint32_t TS_IOCTL_GET_SUB_ENTRIES = 0x80002C30;

constexpr uint32_t MAX_CLOCKS = 64;
constexpr uint32_t MAX_SUB_ENTRIES = 32;

constexpr uint32_t REAL_SYNC_PROTOCOLS = QZ_TS_PROTOCOL_SOFTWARE | QZ_TS_PROTOCOL_HARDWARE |
                                         QZ_TS_PROTOCOL_IEEE1588 | QZ_TS_PROTOCOL_PPS;

// In both headers the count is the room on the way in, and the number of entries on the way out.
struct ClocksBlock {
  struct {
    uint32_t count;
    uint8_t reserved[32];
  } header;
  TsClockEntry entries[MAX_CLOCKS];
};
static_assert(sizeof(ClocksBlock) == 37668 && sizeof(ClocksBlock::header) == 36);

struct SubEntriesBlock {
  struct {
    TsClockUuid clockId;
    uint32_t count;
    uint8_t reserved[32];
  } header;
  TsClockSubEntry entries[MAX_SUB_ENTRIES];
};
static_assert(sizeof(SubEntriesBlock) == 1104 && sizeof(SubEntriesBlock::header) == 80);

// The entries that the service lists for the block's header. Nothing when the request fails.
template <typename Block>
auto requestEntries(const KCanioDriverObject& service, uint32_t code, Block& block) {
  block.header.count = static_cast<uint32_t>(std::size(block.entries));
  const auto request = block.header;
  block.header = {};
  const std::span entries(std::begin(block.entries), std::end(block.entries));
  const bool answered = service.ioctl(exchanging(code, request, block)) == QZ_SUCCESS;
  return answered
             ? std::optional(entries.first(std::min<size_t>(block.header.count, entries.size())))
             : std::nullopt;
}

void readClocks(TsClockList& clocks) {
  const auto service = canio_find_status_port(HW_TYPE_TIME_SYNC_SERVICE, 0);
  if (!service) return;

  const auto clocksBlock = std::make_unique<ClocksBlock>();
  const auto entries = requestEntries(*service, TS_IOCTL_GET_CLOCKS, *clocksBlock);
  if (!entries) return;
  for (const TsClockEntry& entry : *entries) clocks.push_back({entry, {}});

  for (TsClockRecord& clock : clocks) {
    SubEntriesBlock block{};
    block.header.clockId = clock.entry.clockId;
    const auto subEntries = requestEntries(*service, TS_IOCTL_GET_SUB_ENTRIES, block);
    if (!subEntries) return;
    clock.subEntries.assign(subEntries->begin(), subEntries->end());
  }
}

}  // namespace

bool operator==(const TsClockUuid& left, const TsClockUuid& right) {
  return std::ranges::equal(bytesOf(left), bytesOf(right));
}

TsClockUuid deviceClockId(uint32_t articleNumber, uint32_t serialNumber) {
  TsClockUuid clockId{};
  clockId.format = QZ_CLOCK_ID_DEVICE;
  clockId.id.device = {articleNumber, serialNumber, 0};
  return clockId;
}

void tsCoreUpdateClockList() {
  tsClockList().clear();
  hasMemoryFor([] { readClocks(tsClockList()); });
}

QZstatus tsCoreFindClockById(const TsClockUuid& clockId, uint32_t& clockIndex) {
  const TsClockList& clocks = tsClockList();
  const auto found = std::ranges::find_if(
      clocks, [&](const TsClockRecord& clock) { return clock.entry.clockId == clockId; });
  if (found == clocks.end()) return QZ_ERR_TS_CLOCK_NOT_FOUND;
  clockIndex = static_cast<uint32_t>(found - clocks.begin());
  return QZ_SUCCESS;
}

bool tsCoreHasSyncProtocol(const TsClockUuid& clockId) {
  uint32_t clockIndex = 0;
  if (tsCoreFindClockById(clockId, clockIndex) != QZ_SUCCESS) return true;
  const TsClockEntry& entry = tsClockList()[clockIndex].entry;
  return ((entry.syncProtocolSet1 | entry.syncProtocolSet2) & REAL_SYNC_PROTOCOLS) != 0;
}
