#include "sim/machine/clock.h"

#include <chrono>
#include <thread>

#include "sim/machine/handles.h"
#include "sim/machine/machine.h"
#include "sim/machine/script.h"

namespace sim {
namespace {

constexpr uint64_t MILLISECOND = 1'000'000;

struct Clock {
  uint64_t now = 1000 * MILLISECOND;
  bool realSleeps = false;
};

}  // namespace

uint64_t now() {
  const Lock lock;
  return shared<Clock>().now;
}

void advanceTime(uint64_t nanoseconds) {
  const Lock lock;
  shared<Clock>().now += nanoseconds;
}

void sleep(uint32_t milliseconds) {
  const Lock lock;
  enterCall("Sleep", milliseconds);
  advanceTime(milliseconds * MILLISECOND);
  const bool real = shared<Clock>().realSleeps || countHandles(HandleKind::thread) > 0;

  const Unlocked unlocked;
  if (real) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  std::this_thread::yield();
}

void setRealSleeps(bool real) {
  const Lock lock;
  shared<Clock>().realSleeps = real;
}

}  // namespace sim
