// Which MOST events a port gets, and reading them.
#pragma once

#include <cstdint>

#include "kqzapi/status.h"

// Sets the event filter of the selected channels. Under the API lock.
QZstatus Most25CoreSetupFilter(uint32_t portHandle, uint64_t selector, uint32_t value);
