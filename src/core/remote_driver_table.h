// The local network drivers through which remote devices are reached.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/process_wide.h"

constexpr size_t REMOTE_DRIVER_SLOT_COUNT = 10;

struct s_remote_driver_slot {
  bool present = false;
  bool nonPnP = false;  // Entered from the registry, not found as a device interface.
  int32_t hwType = 0;
  int32_t maxCards = 0;
  std::string linkNameBase;
};

// A slot's position is the driver's `driverHandle`.
using RemoteDriverTable = std::array<s_remote_driver_slot, REMOTE_DRIVER_SLOT_COUNT>;

// Under the API lock.
inline RemoteDriverTable& remoteDriverTable() { return ProcessWide<RemoteDriverTable>::get(); }
