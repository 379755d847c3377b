// What the fuzz targets share. Each input gets a new machine and a newly loaded library, and is a
// finding if it leaves a handle open or makes the simulator complain.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "kqzapi.h"
#include "sim/sim.h"

namespace fuzz {

using Input = FuzzedDataProvider;

// Each target defines these two: before the library is loaded, and while it is.
void buildMachine();
void exercise(Input& input);

// Ends the process with a finding unless the condition holds.
void require(bool condition, const char* what);

// For a call that must succeed while nothing is spoilt, which the empty input checks: a target that
// fails early would otherwise reach nothing, and pass. Answers whether the call succeeded.
#define SOUND(call) ::fuzz::succeeds(call, #call)
bool succeeds(QZstatus status, const char* call);

template <size_t SIZE>
void requireTerminated(const char (&text)[SIZE]) {
  require(std::memchr(text, 0, SIZE) != nullptr, "a text is terminated within its field");
}

// Reads memory that the library has handed out, so that the sanitizer checks it.
void touch(const void* memory, size_t size);
void touchText(const char* text);

// Follows every link of a new configuration object.
void walkConfiguration();

// From now on the rest of the input says how the drivers' replies are spoilt.
void spoilReplies(Input& input);

// Spoils the replies, and runs the uses while the driver is open. Each use reads the hardware
// again, so an input may leave out those that do not matter to it, and is faster for that.
void useSpoiltDrivers(Input& input, std::initializer_list<void (*)()> uses);

}  // namespace fuzz
