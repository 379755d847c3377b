// The calling thread's last Windows error.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t WIN32_SUCCESS = 0;
constexpr uint32_t WIN32_FILE_NOT_FOUND = 2;
constexpr uint32_t WIN32_ACCESS_DENIED = 5;
constexpr uint32_t WIN32_BUFFER_OVERFLOW = 111;
constexpr uint32_t WIN32_MORE_DATA = 234;
constexpr uint32_t WIN32_NO_MORE_ITEMS = 259;

uint32_t lastError();

}  // namespace platform
