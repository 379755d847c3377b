#include "library/bus_hooks.h"

#include "ports/bus_hooks.h"

void installBusHooks() {
  [[maybe_unused]] BusHookTable& table = busHookTable();

  // LIN

  // FlexRay

  // MOST

  // Ethernet
}
