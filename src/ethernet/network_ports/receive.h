// Reading and emptying the queue of one or more networks.
#pragma once

#include <cstdint>

#include "kqzapi/status.h"

QZstatus ethCoreNetFlushReceiveQueue(uint32_t handle);
