// Sync pulses, and reading the devices' time.
#pragma once

#include "ports/channel_port/can_io_port.h"

QZstatus kcanGenerateSyncPulse(KCanIoPort& port, uint64_t selector);
