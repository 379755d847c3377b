// A device whose two CAN FD channels are wired to each other.
#include "examples/bench/bench.h"
#include "sim/sim.h"

namespace {

const bench::Part CAN_DEVICE(10, [] { sim::addDevice({.model = "Simulated CAN FD"}); });

}  // namespace
