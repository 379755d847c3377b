// Resetting the clocks behind a port of channels.
#pragma once

#include "ports/channel_port/can_io_port.h"

QZstatus kcanResetClock(uint32_t portHandle);

// Adds the port's devices to the entries of their clocks.
QZstatus kcanCollectResetClocks(KCanIoPort& port, ResetClockMap& clocks);

// Finds the channel's clock in the clock list. A device may have changed its clock's identity since
// discovery, so it is asked again before the answer is QZ_ERR_TS_CLOCK_NOT_FOUND.
QZstatus findClockOfChannel(PortChannel& channel, uint32_t& clockIndex);
