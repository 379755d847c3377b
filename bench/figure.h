// The figures that the benchmarks are reported as. A file declares its own beside its benchmarks:
//   BENCHMARK(receive); BENCHMARK(receiveFloor);
//   const bench::Ratio RECEIVE("qzReceive", "receive", "receiveFloor", 2);
// Benchmarks go by the name that they were registered under, arguments included: "snapshot/512".
// All run in nine rounds. A ratio is taken within each round, between two benchmarks that ran one
// shortly after the other, and the figure is the median of the rounds.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "kqzapi.h"
#include "sim/sim.h"
#include "tests/support/allocations.h"

namespace bench {

// The time of one benchmark over the time of another, in the same round.
struct Ratio {
  Ratio(std::string title, std::string measured, std::string floor, double limit);
};

// The highest value that a benchmark has left in one of its `state.counters`.
struct Count {
  Count(std::string title, std::string measured, std::string counter, double limit);
};

// An empty machine that records nothing, and on it the library, until the end of the scope. Add the
// devices, then call qzOpenDriver.
class Machine {
 public:
  Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  ~Machine();
};

// Ends the run when a call that sets a benchmark up has failed.
void require(QZstatus status);

// Times `call`, which must succeed, and leaves the counter "allocations".
template <typename Call>
void measure(benchmark::State& state, Call call) {
  size_t allocations = 0;
  {
    const support::AllocationWatch watch;
    require(call());
    allocations = watch.count();
  }
  QZstatus failure = QZ_SUCCESS;
  for ([[maybe_unused]] const auto iteration : state) {
    if (const QZstatus status = call(); status != QZ_SUCCESS) failure = status;
    benchmark::ClobberMemory();
  }
  require(failure);
  state.counters["allocations"] = static_cast<double>(allocations);
}

}  // namespace bench
