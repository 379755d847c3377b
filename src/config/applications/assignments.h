// The hardware channels that applications have assigned to their own. Under the API lock.
#pragma once

#include <cstdint>

#include "kqzapi/status.h"

struct HardwareChannel {
  uint32_t hwType;
  uint32_t hwIndex;
  uint32_t hwChannel;
};

// A failure may leave `hardware` partly read.
QZstatus kcanGetApplConfig(const char* appName, uint32_t appChannel, HardwareChannel& hardware,
                           uint32_t busType);
