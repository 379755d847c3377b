#include "examples/bench/bench.h"

// The example is linked with the import library, so Windows has loaded the DLL already.
int bench::runWithLibrary(int (*main)(int, char**), int argc, char** argv) {
  return main(argc, argv);
}
