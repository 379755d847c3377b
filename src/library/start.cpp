#include "library/start.h"

#include "core/registry/registry.h"
#include "core/settings.h"
#include "core/trace.h"
#include "library/bus_hooks.h"
#include "platform/clock.h"
#include "ports/port_table.h"

namespace {

constexpr uint32_t MAX_TIMER_RESOLUTION_MS = 20;

uint32_t readOption(const char* name, uint32_t fallback) {
  uint32_t value = fallback;
  KCanioRegistry().readOptionDword(name, fallback, &value);
  return value;
}

// Answers the resolution that must be given back at unload, or 0.
uint32_t adjustTimerResolution(uint32_t milliseconds) {
  if (milliseconds == 0 || milliseconds > MAX_TIMER_RESOLUTION_MS) return 0;
  if (platform::beginTimerPeriod(milliseconds)) return milliseconds;
  debugPrint("failed to set new timer resolution\n");
  return 0;
}

}  // namespace

void kcan_up() {
  installBusHooks();

  LibrarySettings& settings = librarySettings();
  settings.timerResolution = adjustTimerResolution(readOption("AdjustTimerResolution", 0));

  const auto silentMode = static_cast<SilentMode>(
      readOption("DefaultSilentMode", static_cast<uint32_t>(SilentMode::transmitOff)));
  if (silentMode == SilentMode::controllerSilent) settings.defaultSilentMode = silentMode;

  if (const uint32_t debugFlags = readOption("DebugFlags", 0); debugFlags != 0) {
    debugPrint("-- Init dll --\nkcan_up: debug flags: 0x%x\n", debugFlags);
    dbgSetMask(debugFlags);
  }
}

void kcan_down() {
  if (const uint32_t resolution = librarySettings().timerResolution; resolution != 0)
    platform::endTimerPeriod(resolution);
  ioPortTableFreeAll();
}
