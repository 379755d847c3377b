// The fixture of every test that runs the library. docs/simulator.md shows how to use it.
#pragma once

#include <gtest/gtest.h>

#include "kqzapi.h"
#include "sim/sim.h"

namespace support {

// A test starts on an empty machine, with the library not loaded. It fails in the end if a handle
// is still open, or if the simulator has a complaint.
class LibraryTest : public testing::Test {
 protected:
  LibraryTest();
  ~LibraryTest() override;

  // Set the registry's options first: they are read here.
  void load();
  void unload();
  // Loads the library unless it is loaded, and calls qzOpenDriver, which finds the devices.
  void openDriver();

  // For a test that leaves a port open on purpose.
  void allowOpenHandles() { mayLeaveHandles_ = true; }

 private:
  bool mayLeaveHandles_ = false;
  std::vector<std::string> handlesAfterLoad_;
};

// Waits for an event of the library, and so resets it. False when the time ran out.
bool waitForEvent(QZhandle event, uint32_t milliseconds = 10'000);
inline bool isSignalled(QZhandle event) { return waitForEvent(event, 0); }

// For what another thread brings about. False when the condition did not come true in time.
bool eventually(const std::function<bool()>& condition, uint32_t milliseconds = 10'000);

}  // namespace support
