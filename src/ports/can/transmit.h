// Sending event records. CAN frames go this way, and so do the datagrams of other buses.
#pragma once

#include <cstdint>

#include "kqzapi/can.h"

// Offers the same `count` entries, of the size that the port's version has, to each selected
// channel. Afterwards `count` is how many the last one took.
QZstatus kcanTransmit(uint32_t portHandle, uint64_t selector, const void* entries, uint32_t& count);

// Offers one event to each selected channel, of a port of either version.
QZstatus kcanTransmitEvent(uint32_t portHandle, uint64_t selector, const s_qz_bus_event& event);
