// The simulated bench that the examples run on.
#pragma once

namespace bench {

// A file of this folder adds devices with one line:
//   const bench::Part part(20, [] { sim::addDevice({.busType = 2}); });
// Parts are set up in ascending order, and so get their channel indexes.
struct Part {
  Part(int order, void (*setUp)());
};

// Runs the example's main with the library loaded. Each build has its own.
int runWithLibrary(int (*main)(int, char**), int argc, char** argv);

}  // namespace bench
