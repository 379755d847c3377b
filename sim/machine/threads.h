// The library's own threads.
//
// On Windows they run at time-critical priority, and the library's short waits rely on that. A busy
// test machine grants no such thing. So here, another thread's wait does not time out before each
// of them has had its turn, however long that takes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace sim {

struct ThreadProgress {
  std::atomic<uint64_t> waits{0};
  std::atomic<bool> mustHold{false};
  std::atomic<bool> isHeld{false};
  std::atomic<bool> hasEnded{false};
};

// While it lives, the threads that the library had at its start stand still, each before a wait.
class HeldThreads {
 public:
  HeldThreads();
  HeldThreads(const HeldThreads&) = delete;
  HeldThreads& operator=(const HeldThreads&) = delete;
  ~HeldThreads();

 private:
  std::vector<std::shared_ptr<ThreadProgress>> threads_;
};

// Returns when each thread has done all that was waiting for it, or has ended, or is held.
void letThreadsCatchUp();

// The rest is for sim/native/ and sim/windows/.

// Gives what a new thread must run in place of `routine`.
std::function<void()> superviseThread(std::function<void()> routine);

// Every wait with a time limit, on any thread, stands between these two. When the second answers
// true, the object deserves another look.
void beforeWait();
bool afterTimeout(uint32_t milliseconds);

}  // namespace sim
