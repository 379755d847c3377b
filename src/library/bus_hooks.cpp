#include "library/bus_hooks.h"

#include "buses/flexray/flexray.h"
#include "buses/lin/port_hooks.h"
#include "buses/most150/port_hooks.h"
#include "ethernet/channels/traffic.h"
#include "ports/bus_hooks.h"

void installBusHooks() {
  BusHookTable& table = busHookTable();

  // LIN
  table.lin = linBusHooks();

  // FlexRay
  table.flexRay.finalize = frFinalizePort;

  // MOST
  table.most = {.finalize = mostFinalizeHook, .close = mostCloseHook};

  // Ethernet
  table.ethernet = {.finalize = ethFinalizeHook};
}
