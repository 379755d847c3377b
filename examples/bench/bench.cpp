/*
 * Collects set-up functions from static Part objects and runs them on a freshly reset simulator
 * before the example's own main. The linker's wrapping of main puts this step first. Afterwards,
 * handles left open or simulator complaints turn the exit code into a failure.
 */
#include "examples/bench/bench.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "sim/sim.h"

namespace bench {
namespace {

// Local to the function, so that it exists whenever a static Part in another file registers
// itself.
std::multimap<int, void (*)()>& parts() {
  static std::multimap<int, void (*)()> byOrder;
  return byOrder;
}

bool report(const char* kind, const std::vector<std::string>& faults) {
  for (const std::string& fault : faults) std::fprintf(stderr, "%s: %s\n", kind, fault.c_str());
  return !faults.empty();
}

}  // namespace

Part::Part(int order, void (*setUp)()) { parts().emplace(order, setUp); }

}  // namespace bench

// The linker sends the start-up code here in place of main (--wrap=main), and names both functions.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" int __real_main(int argc, char** argv);

extern "C" int __wrap_main(int argc, char** argv) {
  sim::reset();
  sim::setRecording(false);
  for (const auto& [order, setUp] : bench::parts()) setUp();

  const int result = bench::runWithLibrary(__real_main, argc, argv);

  // Kept as two separate calls so that both lists are printed; a direct || would skip the second.
  const bool leaked = bench::report("left open", sim::openHandles());
  const bool complained = bench::report("simulator", sim::takeComplaints());
  return leaked || complained ? EXIT_FAILURE : result;
}
// NOLINTEND(bugprone-reserved-identifier)
