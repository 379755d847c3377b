#include "tests/support/fixture.h"

#include <bit>
#include <chrono>
#include <thread>

#include "sim/machine/host.h"
#include "tests/support/loader.h"

namespace support {

using Lines = std::vector<std::string>;

LibraryTest::LibraryTest() {
  sim::reset();
  sim::informationDevice();
}

// In the destructor, so that the members of a derived fixture have closed what they own.
LibraryTest::~LibraryTest() {
  sim::clearScript();  // Its handlers may refer to the test's variables, which are gone.
  if (isLibraryLoaded() && !mayLeaveHandles_) {
    EXPECT_EQ(sim::openHandles(), handlesAfterLoad_) << "handles were left open";
  }
  unload();
  if (!mayLeaveHandles_ && !HasFailure()) {
    EXPECT_EQ(sim::openHandles(), Lines{}) << "handles outlived the library";
  }
  EXPECT_EQ(sim::takeComplaints(), Lines{});
}

void LibraryTest::load() {
  if (isLibraryLoaded()) return;
  loadLibrary();
  handlesAfterLoad_ = sim::openHandles();
}

void LibraryTest::unload() {
  unloadLibrary();
  handlesAfterLoad_.clear();
}

void LibraryTest::openDriver() {
  load();
  EXPECT_EQ(qzOpenDriver(), 0);
}

bool waitForEvent(QZhandle event, uint32_t milliseconds) {
  return sim::host::waitForEvent(std::bit_cast<sim::Handle>(event), milliseconds);
}

bool eventually(const std::function<bool()>& condition, uint32_t milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace support
