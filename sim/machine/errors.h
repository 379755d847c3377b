// The Windows errors that the simulator answers with, and that tests script.
#pragma once

#include <cstdint>

namespace sim::error {

constexpr uint32_t NONE = 0;
constexpr uint32_t INVALID_FUNCTION = 1;
constexpr uint32_t FILE_NOT_FOUND = 2;
constexpr uint32_t ACCESS_DENIED = 5;
constexpr uint32_t INVALID_HANDLE = 6;
constexpr uint32_t NOT_ENOUGH_MEMORY = 8;
constexpr uint32_t NOT_READY = 21;
constexpr uint32_t GENERAL_FAILURE = 31;
constexpr uint32_t INVALID_PARAMETER = 87;
constexpr uint32_t BUSY = 170;
constexpr uint32_t MORE_DATA = 234;
constexpr uint32_t NO_MORE_ITEMS = 259;
constexpr uint32_t NO_ACCESS_TO_MEMORY = 998;
constexpr uint32_t DEVICE_NOT_CONNECTED = 1167;
constexpr uint32_t INVALID_USER_BUFFER = 1784;

// A driver's own error, which hands a status straight to the application.
constexpr uint32_t status(uint32_t value) { return 0xE0000000 | value; }

}  // namespace sim::error
