// The names of the hardware types, for registry keys, object paths and identities.
#pragma once

#include <cstdint>
#include <string_view>

constexpr uint32_t HW_TYPE_NONE = 0;
// Not a device: the drivers' time-synchronisation service.
constexpr uint32_t HW_TYPE_TIME_SYNC_SERVICE = 110;
constexpr uint32_t LAST_HW_TYPE = 123;

// Null for a type without a name.
const char* hwTypeTableName(uint32_t hwType);

// The same, but for the virtual bus, which has a display name of its own.
// The fallback, which may be null, stands in for a type without a name.
const char* hwTypeDisplayName(uint32_t hwType, const char* fallback);

// Takes a name in the form of `normalizedName`. HW_TYPE_NONE when no type has it.
uint32_t hwTypeFromName(std::string_view name);
