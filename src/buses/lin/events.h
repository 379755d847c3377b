// What the application gets to see of the firmware's datagrams.
#pragma once

#include "kqzapi/event.h"

// Rewrites a datagram that tells of the bus as its public event. Leaves anything else as it is.
void WriteEvent(s_qz_bus_event& event);
