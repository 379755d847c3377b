#include <windows.h>

#include "core/settings.h"

// The runtime has built the library before this is called, and destroys it afterwards.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID /*reserved*/) {
  if (reason == DLL_PROCESS_ATTACH) librarySettings().moduleHandle = module;
  return TRUE;
}
