#include "sim/machine/machine.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "sim/machine/host.h"

namespace sim {
namespace {

struct Machine {
  std::mutex mutex;
  std::vector<std::shared_ptr<void>> objects;
};

// Never destroyed: a library that is unloaded at exit still calls in.
Machine& machine() {
  alignas(Machine) static std::byte storage[sizeof(Machine)];
  static auto* const instance = new (storage) Machine;
  return *instance;
}

thread_local int lockDepth = 0;
thread_local int unlockedDepth = 0;
thread_local LibraryStopwatch* stopwatch = nullptr;

}  // namespace

Lock::Lock() {
  if (lockDepth++ != 0) return;
  if (stopwatch != nullptr) stopwatch->pause();
  machine().mutex.lock();
}

Lock::~Lock() {
  if (--lockDepth != 0) return;
  machine().mutex.unlock();
  if (stopwatch != nullptr) stopwatch->resume();
}

Unlocked::Unlocked() : depth_(std::exchange(lockDepth, 0)) {
  ++unlockedDepth;
  if (depth_ > 0) machine().mutex.unlock();
}

Unlocked::~Unlocked() {
  if (depth_ > 0) machine().mutex.lock();
  lockDepth = depth_;
  --unlockedDepth;
}

bool isInsideSimulator() { return lockDepth > 0 || unlockedDepth > 0; }

LibraryStopwatch::LibraryStopwatch() { stopwatch = this; }

LibraryStopwatch::~LibraryStopwatch() { stopwatch = nullptr; }

void reset() {
  const Lock lock;
  auto& objects = machine().objects;
  while (!objects.empty()) {
    const std::shared_ptr<void> youngest = std::move(objects.back());
    objects.pop_back();
  }
  host::reset();
}

void halt(const std::string& reason) {
  std::fprintf(stderr, "simulator: %s\n", reason.c_str());
  std::fflush(nullptr);
  std::abort();
}

void keepUntilReset(std::shared_ptr<void> object) {
  const Lock lock;
  machine().objects.push_back(std::move(object));
}

}  // namespace sim
