// Attaches the simulator to the unmodified DLL, by rewriting entries of its import table.
#pragma once

#include "platform/windows/win32.h"

namespace sim {

// One line in any file of this folder redirects one more import:
//   const Redirect redirects[] = {{"Sleep", fakeSleep}, ...};
// Only the DLL's calls are redirected, so a replacement may call the real function.
struct Redirect {
  template <class Function>
  Redirect(const char* import, Function* replacement) {
    add(import, reinterpret_cast<void*>(replacement));
  }

 private:
  static void add(const char* import, void* replacement);
};

// Redirects the DLL if it is loaded, and at every later load before any of its code runs.
void attachToLibrary();

// Gives this process an empty HKEY_LOCAL_MACHINE of its own.
void resetScratchRegistry();

// Sets the thread's last error and gives what a failed call returns.
template <class Result>
Result failWith(uint32_t windowsError, Result result) {
  SetLastError(windowsError);
  return result;
}

}  // namespace sim
