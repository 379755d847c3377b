// The configuration objects that the application holds.
#pragma once

#include <cstdint>
#include <map>

#include "core/process_wide.h"

class KDriverConfigurationBase;

// An object's handle is its address. Written under the API lock, and read by the getters without
// it. The objects belong to the application: one that it has not destroyed outlives the library,
// so that its records can still be read.
using DriverConfigHandleMap = std::map<uint64_t, KDriverConfigurationBase*>;

inline DriverConfigHandleMap& driverConfigHandleMap() {
  return ProcessWide<DriverConfigHandleMap>::get();
}
