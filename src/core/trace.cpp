#include "core/trace.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

#include "platform/clock.h"
#include "platform/debug_output.h"

namespace {

constexpr std::array dbgComponentTable = {
    "DEVIO",        "TX",      "RX",         "QZ_INIT",       "TIME_SYNC",
    "INIT",         "SPECIAL", "CAN",        "FR_BASIC",      "FR_ADVANCED",
    "IO",           "DAIO",    "MOST_BASIC", "MOST_ADVANCED", "LIN_BASIC",
    "LIN_ADVANCED", "KLINE",   "QZ_TX",      "QZ_RX",         "STREAM_BASIC",
};
static_assert(dbgComponentTable.size() == static_cast<size_t>(TraceCategory::STREAM_BASIC) + 1);

constexpr size_t MAX_MESSAGE_LENGTH = 500;
constexpr size_t MAX_LINE_LENGTH = 564;

using Message = std::array<char, MAX_MESSAGE_LENGTH + 1>;
using Line = std::array<char, MAX_LINE_LENGTH + 1>;

[[gnu::format(KQZ_PRINTF_DIALECT, 1, 0)]] Message formatMessage(const char* format,
                                                                va_list arguments) {
  Message message{};
  std::vsnprintf(message.data(), message.size(), format, arguments);
  return message;
}

void writeCategorised(TraceCategory category, int error, const Message& message) {
  Line line{};
  const int64_t time = dbgTimeMicroseconds();
  const char* name = dbgComponentName(category);
  if (error == 0) {
    formatBounded(line, "%" PRId64 "::%s:: %s", time, name, message.data());
  } else {
    formatBounded(line, "%" PRId64 "::%s:: Error %03d %s", time, name, error, message.data());
  }
  platform::writeDebugOutput(line.data());
}

}  // namespace

void dbgSetMask(uint32_t mask) {
  constexpr uint32_t KNOWN_CATEGORIES = (1U << dbgComponentTable.size()) - 1;
  ProcessWide<TraceState>::get().enabledCategories |= mask & KNOWN_CATEGORIES;
}

const char* dbgComponentName(TraceCategory category) {
  const auto index = static_cast<size_t>(category);
  return index < dbgComponentTable.size() ? dbgComponentTable[index] : "";
}

int64_t dbgTimeMicroseconds() {
  constexpr int64_t PER_SECOND = 1'000'000;
  const int64_t frequency = std::max<int64_t>(platform::performanceFrequency(), 1);
  const int64_t counter = platform::performanceCounter();
  // Whole seconds and the rest apart, so that a long uptime cannot overflow.
  const int64_t now =
      counter / frequency * PER_SECOND + counter % frequency * PER_SECOND / frequency;

  int64_t base = -1;
  const bool isFirstCall =
      ProcessWide<TraceState>::get().clockBase.compare_exchange_strong(base, now);
  return isFirstCall ? 0 : std::max<int64_t>(now - base, 0);
}

void debugPrint(const char* format, ...) {
  if (format == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  const Message message = formatMessage(format, arguments);
  va_end(arguments);

  Line line{};
  formatBounded(line, "%" PRId64 ": %s", dbgTimeMicroseconds(), message.data());
  platform::writeDebugOutput(line.data());
}

void debugPrintCat(TraceCategory category, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  writeCategorised(category, 0, formatMessage(format, arguments));
  va_end(arguments);
}

void debugPrintCatErr(TraceCategory category, int error, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  writeCategorised(category, error, formatMessage(format, arguments));
  va_end(arguments);
}
