// Telling the application that a port of channels has received something.
#pragma once

#include <cstdint>

#include "kqzapi/status.h"
#include "platform/handle.h"

// Writes the port's own event.
QZstatus qzCoreSetNotification(uint32_t portHandle, QZhandle& event, uint32_t queueLevel);

// Hands any event to the driver of the port's queue.
QZstatus kcanSetNotification(uint32_t portHandle, platform::Handle event, uint32_t queueLevel);
