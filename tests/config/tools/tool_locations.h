// Where the registry says that the configuration tools are.
#pragma once

#include <string>

#include "sim/machine/registry.h"

inline void registerHwTool(const std::string& path) {
  sim::registry::setText(
      R"(SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\kHardwareManager.exe)", "", path);
}

inline void registerLogTool(const std::string& folder) {
  sim::registry::setText(R"(SOFTWARE\KINTOR\QZLOGCONF)", "InstallPath", folder);
}
