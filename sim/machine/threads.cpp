/*
 * Follows the library's threads by the waits they make. superviseThread gives each a progress
 * record, beforeWait counts its waits and parks it there on demand, and HeldThreads and
 * letThreadsCatchUp poll those records from outside. They poll a copy of the list, without keeping
 * the lock that liveThreads took.
 */
#include "sim/machine/threads.h"

#include <chrono>
#include <thread>

#include "sim/machine/machine.h"

namespace sim {
namespace {

using Threads = std::vector<std::shared_ptr<ThreadProgress>>;

struct ThreadList {
  Threads threads;
};

// Stays null on threads that did not start through superviseThread, which is how the waits tell
// them apart.
thread_local ThreadProgress* thisThread = nullptr;

Threads liveThreads() {
  const Lock lock;
  Threads& threads = shared<ThreadList>().threads;
  std::erase_if(threads, [](const auto& thread) { return thread->hasEnded.load(); });
  return threads;
}

template <class Condition>
void pollUntil(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) halt("a thread of the library is stuck");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

HeldThreads::HeldThreads() : threads_(liveThreads()) {
  for (const auto& thread : threads_) {
    thread->mustHold = true;
    // A thread that ends without another wait would never report itself held.
    pollUntil([&] { return thread->isHeld || thread->hasEnded; });
  }
}

HeldThreads::~HeldThreads() {
  for (const auto& thread : threads_) {
    thread->mustHold = false;
    // Waits for the thread to leave, so that a later HeldThreads cannot mistake a leftover isHeld
    // for a new stop.
    pollUntil([&] { return !thread->isHeld; });
  }
}

void letThreadsCatchUp() {
  for (const auto& thread : liveThreads()) {
    // The next wait sees what is signalled now. By the one after it, that has been dealt with.
    const uint64_t goal = thread->waits + 2;
    pollUntil([&] { return thread->waits >= goal || thread->isHeld || thread->hasEnded; });
  }
}

std::function<void()> superviseThread(std::function<void()> routine) {
  const Lock lock;
  const auto progress = std::make_shared<ThreadProgress>();
  shared<ThreadList>().threads.push_back(progress);
  return [progress, routine = std::move(routine)] {
    thisThread = progress.get();
    routine();
    thisThread = nullptr;
    progress->hasEnded = true;
  };
}

void beforeWait() {
  if (thisThread == nullptr) return;
  ++thisThread->waits;
  if (!thisThread->mustHold) return;
  thisThread->isHeld = true;
  pollUntil([] { return !thisThread->mustHold; });
  thisThread->isHeld = false;
}

bool afterTimeout(uint32_t milliseconds) {
  // A library thread must not go on from here: it would wait for its own count to rise.
  if (thisThread != nullptr || milliseconds == 0) return false;
  letThreadsCatchUp();
  return true;
}

}  // namespace sim
