// What sim/native/ and sim/windows/ each do in their own way, besides the registry's storage.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/handle.h"

namespace sim::host {

// Empties the registry. Under Wine it also attaches the simulator to the DLL.
void reset();

// What a driver keeps of an event: calling it signals the event, also after its handle is closed.
// Empty when the handle is no event.
std::function<void()> referenceEvent(platform::Handle event);

// Waits for an event as an application would. True when it was signalled.
bool waitForEvent(platform::Handle event, uint32_t milliseconds);

}  // namespace sim::host
