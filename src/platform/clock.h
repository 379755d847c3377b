// The performance counter, sleeping, and the resolution of the system timer.
#pragma once

#include <cstdint>

namespace platform {

int64_t performanceCounter();
int64_t performanceFrequency();

void sleepFor(uint32_t milliseconds);

bool beginTimerPeriod(uint32_t milliseconds);
void endTimerPeriod(uint32_t milliseconds);

}  // namespace platform
