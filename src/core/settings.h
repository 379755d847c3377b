// The few values that hold for the whole library.
#pragma once

#include <cstdint>

#include "core/process_wide.h"

// How a CAN channel falls silent when the application asks for "Silent".
enum class SilentMode : uint32_t { transmitOff = 2, controllerSilent = 3 };

struct LibrarySettings {
  // Set at load.
  const void* moduleHandle = nullptr;
  uint32_t timerResolution = 0;  // Milliseconds; 0 when the library has left the timer alone.
  SilentMode defaultSilentMode = SilentMode::transmitOff;

  // Whether the application synchronises the devices' clocks itself. Under the API lock.
  bool applicationTimeSync = false;
};

inline LibrarySettings& librarySettings() { return ProcessWide<LibrarySettings>::get(); }
