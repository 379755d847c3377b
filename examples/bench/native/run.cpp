/*
 * Keeps a Library alive for as long as main runs.
 */
#include "examples/bench/bench.h"
#include "library/library.h"

int bench::runWithLibrary(int (*main)(int, char**), int argc, char** argv) {
  const Library library;
  return main(argc, argv);
}
