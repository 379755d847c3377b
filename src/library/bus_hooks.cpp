#include "library/bus_hooks.h"

#include "buses/most150/port_hooks.h"
#include "ports/bus_hooks.h"

void installBusHooks() {
  [[maybe_unused]] BusHookTable& table = busHookTable();

  // LIN

  // FlexRay

  // MOST
  table.most = {.finalize = mostFinalizeHook, .close = mostCloseHook};

  // Ethernet
}
