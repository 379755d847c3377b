// Time, locks, the debugger output and wide texts.
#include <chrono>
#include <new>

#include "platform/clock.h"
#include "platform/critical_section.h"
#include "platform/debug_output.h"
#include "platform/unicode.h"
#include "sim/machine/clock.h"
#include "sim/machine/script.h"
#include "sim/machine/text.h"
#include "sim/native/host.h"

namespace platform {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

std::recursive_mutex& mutexIn(std::byte* storage) {
  return *std::launder(reinterpret_cast<std::recursive_mutex*>(storage));
}

}  // namespace

int64_t performanceCounter() {
  const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<Ticks>(sinceBoot).count();
}

int64_t performanceFrequency() { return Ticks::period::den; }

void sleepFor(uint32_t milliseconds) { sim::sleep(milliseconds); }

bool beginTimerPeriod(uint32_t milliseconds) {
  return sim::enterCall("timeBeginPeriod", milliseconds) == 0;
}

void endTimerPeriod(uint32_t milliseconds) { sim::enterCall("timeEndPeriod", milliseconds); }

CriticalSection::CriticalSection(uint32_t /*spinCount*/) {
  static_assert(sizeof(std::recursive_mutex) <= sizeof storage_);
  new (storage_) std::recursive_mutex;
}

CriticalSection::~CriticalSection() { std::destroy_at(&mutexIn(storage_)); }

void CriticalSection::lock() { mutexIn(storage_).lock(); }

void CriticalSection::unlock() { mutexIn(storage_).unlock(); }

void writeDebugOutput(const char* line) { sim::recordTraceLine(line); }

std::optional<std::string> toUtf8(std::u16string_view text) {
  if (const uint32_t fault = sim::enterCall("WideCharToMultiByte"); fault != sim::error::NONE) {
    sim::setLastError(fault);
    return std::nullopt;
  }
  return sim::toUtf8(text);
}

}  // namespace platform
