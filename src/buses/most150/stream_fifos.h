// Received MOST150 stream data, which bypasses the port's queue: the driver maps a ring of bare
// bytes for each channel. The rings are the driver's, so the library only ever forgets them.
#pragma once

#include <cstdint>

#include "kqzapi/status.h"

// Forgets the receive rings of the selected channels of a ready port. Under the API lock.
void most150ClearStreamRxFifos(uint32_t portHandle, uint64_t selector);
// The same, as a step of finalizing.
QZstatus most150ResetStreamRxFifos(uint32_t portHandle, uint64_t selector);
