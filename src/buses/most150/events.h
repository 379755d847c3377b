// Which MOST150 events a port gets, and reading them.
#pragma once

#include <cstdint>

#include "buses/most/call.h"

// Sets the event filter of the selected channels. Under the API lock.
QZstatus Most150CoreFilterEvent(const MostCall& call, uint32_t filterEvent);
