// The one Windows function that the examples call.
#include <bit>

#include "kqzapi.h"
#include "sim/machine/host.h"

extern "C" unsigned long WaitForSingleObject(QZhandle handle, unsigned long milliseconds) {
  constexpr unsigned long TIMED_OUT = 258;
  const auto event = std::bit_cast<platform::Handle>(handle);
  return sim::host::waitForEvent(event, static_cast<uint32_t>(milliseconds)) ? 0 : TIMED_OUT;
}
