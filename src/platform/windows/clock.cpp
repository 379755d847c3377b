#include "platform/clock.h"

#include "platform/windows/win32.h"

#include <mmsystem.h>

namespace platform {

int64_t performanceCounter() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

int64_t performanceFrequency() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

void sleepFor(uint32_t milliseconds) { Sleep(milliseconds); }

bool beginTimerPeriod(uint32_t milliseconds) {
  return timeBeginPeriod(milliseconds) == TIMERR_NOERROR;
}

void endTimerPeriod(uint32_t milliseconds) { timeEndPeriod(milliseconds); }

}  // namespace platform
