// Reading the events of a port of channels. The caller holds the API lock or the port's `RxGuard`.
#pragma once

#include <cstdint>

#include "kqzapi/can.h"

// Version 3: up to `*count` events as the driver wrote them. `*count` is 0 after every failure.
QZstatus kcanReceive(uint32_t portHandle, uint32_t* count, s_qz_bus_event* events);

// Version 4: one event, ready for the application.
QZstatus kcanFdReceive(uint32_t portHandle, s_qz_can_rx_event& event);
