// The LIN side of a port: its part in the port's life, and in what the application receives.
#pragma once

#include "ports/bus_hooks.h"

BusHooks linBusHooks();

// QZ_ERROR when the thread is late. The port may be destroyed all the same.
QZstatus LinCoreClosePort(uint32_t portHandle) noexcept;
