// Events that tell the application about a network's queue, and about time synchronisation.
#pragma once

#include <cstdint>

#include "kqzapi/status.h"

// Only a status port can tell of time synchronisation, so `networkHandle` must name nothing.
QZstatus ethCoreNetTsSetNotification(uint32_t networkHandle, uint32_t portHandle, QZhandle* event);
