#include "platform/event.h"

#include "platform/windows/win32.h"

namespace platform {

UniqueHandle createEvent() { return own(CreateEventA(nullptr, FALSE, FALSE, nullptr)); }

bool setEvent(Handle event) { return SetEvent(toWin32(event)) != FALSE; }

bool resetEvent(Handle event) { return ResetEvent(toWin32(event)) != FALSE; }

WaitResult waitFor(Handle object, uint32_t milliseconds) {
  switch (WaitForSingleObject(toWin32(object), milliseconds)) {
    case WAIT_OBJECT_0:
      return WaitResult::signalled;
    case WAIT_TIMEOUT:
      return WaitResult::timedOut;
    default:
      return WaitResult::failed;
  }
}

}  // namespace platform
