// Simulated time, which moves only when something happens.
#pragma once

#include <cstdint>

namespace sim {

// Nanoseconds since the machine started. Device clocks and time stamps derive from it.
uint64_t now();
void advanceTime(uint64_t nanoseconds);

// The library's Sleep. It moves the simulated time and returns at once, unless the library may be
// waiting for a thread: while it holds a thread's handle, or after setRealSleeps(true).
void sleep(uint32_t milliseconds);
void setRealSleeps(bool real);

}  // namespace sim
