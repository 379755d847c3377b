// Looking at a port's queue, and emptying it.
#pragma once

#include <cstdint>

#include "kqzapi/status.h"

QZstatus kcanFlushReceiveQueue(uint32_t portHandle);
