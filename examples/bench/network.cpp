// An Ethernet device with the network "Net1", whose two switches are wired to each other.
#include "examples/bench/bench.h"
#include "sim/drivers/ethernet/network_device.h"

namespace {

const bench::Part NETWORK_DEVICE(40, [] { sim::addNetworkDevice({.byReference = true}); });

}  // namespace
