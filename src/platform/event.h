// Events, and waiting for any kind of handle.
#pragma once

#include <cstdint>

#include "platform/handle.h"

namespace platform {

constexpr uint32_t NO_TIME_LIMIT = 0xFFFFFFFF;

enum class WaitResult { signalled, timedOut, failed };

// An auto-reset event without a name, not signalled.
UniqueHandle createEvent();
bool setEvent(Handle event);
bool resetEvent(Handle event);

WaitResult waitFor(Handle object, uint32_t milliseconds);

}  // namespace platform
