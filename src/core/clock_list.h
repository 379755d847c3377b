// The hardware clocks that the drivers' time-synchronisation service reports. Under the API lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/process_wide.h"
#include "kqzapi/status.h"

struct TsClockEntry {
  uint32_t word0;
  uint32_t hwType;
  uint32_t hwIndex;
  uint32_t word12;
  TsClockUuid clockId;
  TsClockUuid clockId2;
  TsClockUuid masterClockId;
  uint32_t timeScale;
  std::array<uint32_t, 2> leapSeconds;
  uint32_t syncProtocolSet1;
  uint32_t syncProtocolSet2;
  uint8_t bytes168[132];
  uint32_t flags;
  uint8_t bytes304[44];
  char domainName[240];
};
static_assert(sizeof(TsClockEntry) == 588);
static_assert(offsetof(TsClockEntry, flags) == 300 && offsetof(TsClockEntry, domainName) == 348);

using TsClockSubEntry = std::array<uint8_t, 32>;

struct TsClockRecord {
  TsClockEntry entry{};
  std::vector<TsClockSubEntry> subEntries;
};

// A clock's position in the list is its clock index.
using TsClockList = std::vector<TsClockRecord>;

inline TsClockList& tsClockList() { return ProcessWide<TsClockList>::get(); }

// Set in the index of a whole device's clock, which the list does not hold.
constexpr uint32_t DEVICE_CLOCK_FLAG = 0x80000000;

constexpr uint32_t deviceClockIndex(uint32_t hwType, uint32_t hwIndex) {
  return DEVICE_CLOCK_FLAG + (hwType << 8) + hwIndex;
}

bool operator==(const TsClockUuid& left, const TsClockUuid& right);

// The identity of the clock of a device that does not report one.
TsClockUuid deviceClockId(uint32_t articleNumber, uint32_t serialNumber);

// Without the service, when it fails, or when memory runs out, the list is left empty or short.
void tsCoreUpdateClockList();

// QZ_ERR_TS_CLOCK_NOT_FOUND when the list does not hold the clock.
QZstatus tsCoreFindClockById(const TsClockUuid& clockId, uint32_t& clockIndex);

// False only for a listed clock without a protocol of synchronisation. Legacy and GNSS don't count.
bool tsCoreHasSyncProtocol(const TsClockUuid& clockId);
