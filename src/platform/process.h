// Other programs: their files, and starting them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/handle.h"

namespace platform {

constexpr uint32_t FILE_IS_DIRECTORY = 0x10;
constexpr uint32_t FILE_IS_DEVICE = 0x40;

// Nothing when there is no such file.
std::optional<uint32_t> fileAttributes(const char* path);

constexpr size_t MAX_COMMAND_LINE_LENGTH = 32766;

// In a normal window, with this process's environment and directory but none of its handles.
// Windows may write to the command line.
UniqueHandle startProcess(char* commandLine);

constexpr uint32_t PROCESS_STILL_RUNS = 259;

std::optional<uint32_t> exitCodeOf(Handle process);

}  // namespace platform
