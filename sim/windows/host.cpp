#include "sim/machine/host.h"

#include <memory>

#include "sim/windows/redirect.h"

namespace sim::host {

void reset() {
  resetScratchRegistry();
  attachToLibrary();
}

std::function<void()> referenceEvent(platform::Handle event) {
  HANDLE process = GetCurrentProcess();
  HANDLE copy = nullptr;
  if (!platform::isValid(event) || DuplicateHandle(process, platform::toWin32(event), process,
                                                   &copy, 0, FALSE, DUPLICATE_SAME_ACCESS) == 0) {
    return {};
  }
  return [owner = std::shared_ptr<void>(copy, CloseHandle)] { SetEvent(owner.get()); };
}

bool waitForEvent(platform::Handle event, uint32_t milliseconds) {
  return WaitForSingleObject(platform::toWin32(event), milliseconds) == WAIT_OBJECT_0;
}

}  // namespace sim::host
