#include "platform/handle.h"

#include "platform/windows/win32.h"

namespace platform {

bool closeHandle(Handle handle) {
  const DWORD error = GetLastError();
  if (CloseHandle(toWin32(handle)) == FALSE) return false;
  SetLastError(error);
  return true;
}

}  // namespace platform
