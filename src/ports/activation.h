// Putting a port's channels on the bus.
#pragma once

#include <cstdint>

#include "kqzapi/port.h"

// Activates all selected channels, or none. Once it has begun, `selector` becomes the channels
// that it counted as activated.
QZstatus kcanActivateChannel(uint32_t portHandle, uint64_t& selector, uint32_t busType,
                             uint32_t flags);
