#include "platform/process.h"

#include "platform/windows/win32.h"

namespace platform {

static_assert(FILE_IS_DIRECTORY == FILE_ATTRIBUTE_DIRECTORY &&
              FILE_IS_DEVICE == FILE_ATTRIBUTE_DEVICE && PROCESS_STILL_RUNS == STILL_ACTIVE);

std::optional<uint32_t> fileAttributes(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  return attributes;
}

UniqueHandle startProcess(char* commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                     nullptr, &startup, &started) == FALSE) {
    return UniqueHandle(Handle::none);
  }
  CloseHandle(started.hThread);
  return own(started.hProcess);
}

std::optional<uint32_t> exitCodeOf(Handle process) {
  DWORD exitCode = 0;
  if (GetExitCodeProcess(toWin32(process), &exitCode) == FALSE) return std::nullopt;
  return exitCode;
}

}  // namespace platform
