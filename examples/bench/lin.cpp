// A device whose two LIN channels are wired to each other.
#include "examples/bench/bench.h"
#include "sim/drivers/lin/lin_device.h"

namespace {

const bench::Part LIN_DEVICE(20, [] { sim::addLinDevice({.model = "Simulated LIN"}); });

}  // namespace
