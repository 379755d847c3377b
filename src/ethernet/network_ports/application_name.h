// Telling the devices of a network which application is using it.
#pragma once

#include "ethernet/network_ports/network_port.h"

// Registers the port's name with the segments of all its members. The name only serves the user's
// overview, so a network works without it, and a failure is not reported.
void ethCoreSetApplicationName(const KNetPort& port);
