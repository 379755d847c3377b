#include "platform/last_error.h"

#include "platform/windows/win32.h"

namespace platform {

uint32_t lastError() { return GetLastError(); }

}  // namespace platform
