// What a bus may do for its ports beyond the common steps. The only way in which ports call upward.
#pragma once

#include <cstdint>

#include "core/process_wide.h"
#include "kqzapi/port.h"

class KCanIoPort;

// Any hook may be missing. All run under the API lock.
struct BusHooks {
  // After the port has become ready. Anything but success fails the port.
  QZstatus (*finalize)(KCanIoPort& port) = nullptr;
  // Before the port's devices are closed, in whatever state the port is. Must not throw.
  void (*close)(KCanIoPort& port) = nullptr;
  // After the driver's queue has been flushed, with the port's `RxGuard` still held.
  QZstatus (*flush)(uint32_t portHandle) = nullptr;

  // In place of the common steps.
  QZstatus (*activate)(uint32_t portHandle, uint64_t selector) = nullptr;
  QZstatus (*deactivate)(uint32_t portHandle, uint64_t selector) = nullptr;
  QZstatus (*receive)(uint32_t portHandle, uint32_t* count, s_qz_bus_event* events) = nullptr;
  QZstatus (*level)(uint32_t portHandle, uint32_t* level) = nullptr;
  QZstatus (*notification)(uint32_t portHandle, QZhandle* event) = nullptr;
};

inline constexpr BusHooks NO_BUS_HOOKS;

struct BusHookTable {
  BusHooks lin;
  BusHooks flexRay;
  BusHooks most;
  BusHooks ethernet;

  // A bus type with a flag beside it has no hooks.
  const BusHooks& of(uint64_t busType) const {
    switch (busType) {
      case QZ_BUS_LIN:
        return lin;
      case QZ_BUS_FLEXRAY:
        return flexRay;
      case QZ_BUS_MOST:
        return most;
      case QZ_BUS_ETHERNET:
        return ethernet;
      default:
        return NO_BUS_HOOKS;
    }
  }
};

inline BusHookTable& busHookTable() { return ProcessWide<BusHookTable>::get(); }
