// Diagnostic lines on the debugger output, by category.
#pragma once

#include <atomic>
#include <cinttypes>
#include <cstdint>

#include "core/bytes.h"
#include "core/process_wide.h"
#include "core/text.h"

// Bit i of the registry value "DebugFlags" enables category i.
enum class TraceCategory : uint32_t {
  DEVIO,
  TX,
  RX,
  QZ_INIT,
  TIME_SYNC,
  INIT,
  SPECIAL,
  CAN,
  FR_BASIC,
  FR_ADVANCED,
  IO,
  DAIO,
  MOST_BASIC,
  MOST_ADVANCED,
  LIN_BASIC,
  LIN_ADVANCED,
  KLINE,
  QZ_TX,
  QZ_RX,
  STREAM_BASIC,
};

struct TraceState {
  uint32_t enabledCategories = 0;      // Written at load only, so it is read without a lock.
  std::atomic<int64_t> clockBase{-1};  // The clock's value at its first use; negative until then.
};

inline bool dbgAnyOn() { return ProcessWide<TraceState>::get().enabledCategories != 0; }

inline bool dbgIsOn(TraceCategory category) {
  return category <= TraceCategory::STREAM_BASIC &&
         hasBit(ProcessWide<TraceState>::get().enabledCategories, static_cast<unsigned>(category));
}

// Enables the categories of the mask's bits. Never disables one.
void dbgSetMask(uint32_t mask);
const char* dbgComponentName(TraceCategory category);
// Microseconds since the first call.
int64_t dbgTimeMicroseconds();

// The printers write whatever the categories say. The message carries its own line end.
CHECKED_FORMAT(1) void debugPrint(const char* format, ...);
CHECKED_FORMAT(2) void debugPrintCat(TraceCategory category, const char* format, ...);
CHECKED_FORMAT(3) void debugPrintCatErr(TraceCategory category, int error, const char* format, ...);

// While the category is off, these three do not even evaluate their arguments.

// "<time>::<category>:: <message>"
#define TRACE(category, ...) \
  (dbgIsOn(TraceCategory::category) ? debugPrintCat(TraceCategory::category, __VA_ARGS__) : void())

// The same, with "Error <status> " before the message unless the status is 0.
#define TRACE_STATUS(category, status, ...)                             \
  (dbgIsOn(TraceCategory::category)                                     \
       ? debugPrintCatErr(TraceCategory::category, status, __VA_ARGS__) \
       : void())

// "<time>: <message>"
#define TRACE_PLAIN(category, ...) \
  (dbgIsOn(TraceCategory::category) ? debugPrint(__VA_ARGS__) : void())
