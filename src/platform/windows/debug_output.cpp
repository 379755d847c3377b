#include "platform/debug_output.h"

#include "platform/windows/win32.h"

namespace platform {

void writeDebugOutput(const char* line) {
  const DWORD error = GetLastError();
  OutputDebugStringA(line);
  SetLastError(error);
}

}  // namespace platform
