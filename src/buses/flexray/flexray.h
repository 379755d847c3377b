// What FlexRay adds to the life of a port.
#pragma once

#include "kqzapi/status.h"

class KCanIoPort;

// The finalize hook: tells the port's channels which events to deliver.
QZstatus frFinalizePort(KCanIoPort& port);
