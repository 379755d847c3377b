// The timeSource codes of IEEE 1588-2008.
#pragma once

#include <cstdint>

#include "core/lookup_table.h"

inline constexpr TableRow<int32_t, const char*> PTP_TIME_SOURCES[] = {
    {0x10, "Atomic Clock"},
    {0x20, "GPS"},
    {0x30, "Terrestrial Radio"},
    {0x40, "PTP"},
    {0x50, "NTP"},
    {0x60, "Hand Set"},
    {0x90, "Other"},
    {0xA0, "Internal Oscillator"},
};
