// The one time domain that the library serves: its clocks, and their states merged into one.
// Under the API lock.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/clock_list.h"
#include "kqzapi/time_sync.h"
#include "ports/clocks/reset_clock_adapters.h"

// The bits of a clock entry's `flags`.
constexpr uint32_t CLOCK_IS_SYNCHRONISED = 0x2;
constexpr uint32_t CLOCK_IS_SYNCED_TO_DOMAIN = 0x4;

// The time that a clock, or a whole domain, follows.
struct TsTimeBase {
  TsClockUuid masterClockId{};
  uint32_t timeScale = QZ_TS_SCALE_UNDEFINED;
  std::array<uint32_t, 2> leapSeconds{};
};

// Where an application wants a time base written. Any may be null.
struct TsTimeBaseOutputs {
  uint32_t* timeScale;
  uint32_t* leapSeconds;
  TsClockUuid* masterClockId;

  bool areAllGiven() const;
  void write(const TsTimeBase& base) const;
};

struct TsDomainStatus : TsTimeBase {
  bool domainInSync = true;
  bool syncedToDomain = true;
  bool noActiveSyncProtocol = true;
};

QZstatus tsCoreGetClockIndex(const ITsResetClockAdapter& clock, uint32_t& clockIndex);

// The entry that stands for the clock of a whole device, from its first present channel with an
// article number. Nothing for an index of the clock list, or without such a channel.
std::optional<TsClockEntry> tsCoreGetPseudoClock(uint32_t clockIndex);

// The domain's clocks behind one port, or behind all for QZ_INVALID_PORT_HANDLE, and their status.
// The clock list must be up to date. The clocks are written on success only.
QZstatus tsCoreGetResetClockAdapters(uint32_t portHandle, ResetClockAdapters& clocks,
                                     TsDomainStatus& domain);
