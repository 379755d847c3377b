// The timer events of a port.
#pragma once

#include "ports/channel_port/can_io_port.h"

// Drivers count a timer's period in these many of the application's units.
constexpr uint32_t TIMER_RATE_UNIT = 100;

QZstatus kcanSetTimerRate(KCanIoPort& port, uint32_t rate);
QZstatus kcanSetTimerRateAndChannel(KCanIoPort& port, uint64_t* selector, uint32_t* rate);
