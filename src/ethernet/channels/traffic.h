// The frames and events of a port on Ethernet channels.
#pragma once

#include "kqzapi/status.h"

class KCanIoPort;

// The finalize hook: limits what the driver puts into the port's queue.
QZstatus ethFinalizeHook(KCanIoPort& port);
