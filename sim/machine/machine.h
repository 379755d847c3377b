// The one simulated machine of the process: its lock, and the things that it owns.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>

namespace sim {

// Holds the machine's lock; may be nested. Every function of the simulator takes it itself, and
// handlers run under it. Take it in a test to touch public fields while other threads are running.
class Lock {
 public:
  Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  ~Lock();
};

// Lets go of the lock for a scope, so that a handler can take its time or wait for another thread.
// Meanwhile it may touch its own request, and nothing else of the machine.
class Unlocked {
 public:
  Unlocked();
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;
  ~Unlocked();

 private:
  int depth_;
};

// Whether this thread runs simulator code, whose allocations are not the library's.
bool isInsideSimulator();

// Times what this thread does outside the simulator, from its construction on. One at a time.
class LibraryStopwatch {
 public:
  LibraryStopwatch();
  LibraryStopwatch(const LibraryStopwatch&) = delete;
  LibraryStopwatch& operator=(const LibraryStopwatch&) = delete;
  ~LibraryStopwatch();

  std::chrono::duration<double> elapsed() const { return counted_ + (Clock::now() - resumed_); }

 private:
  friend class Lock;
  using Clock = std::chrono::steady_clock;

  void pause() { counted_ += Clock::now() - resumed_; }
  void resume() { resumed_ = Clock::now(); }

  Clock::duration counted_{};
  Clock::time_point resumed_ = Clock::now();
};

// Back to an empty machine with an empty registry. The library must not be running on it.
void reset();

// For mistakes in a test or in the simulator. An exception would end in the library's barrier.
[[noreturn]] void halt(const std::string& reason);

void keepUntilReset(std::shared_ptr<void> object);

// Builds an object that lives until the next reset.
template <class T, class... Arguments>
T& make(Arguments&&... arguments) {
  const Lock lock;
  const auto object = std::make_shared<T>(std::forward<Arguments>(arguments)...);
  keepUntilReset(object);
  return *object;
}

// The machine's one T, built at first use: where a driver keeps what its devices share.
template <class T>
T& shared() {
  static T* current = nullptr;
  struct Holder {
    ~Holder() { current = nullptr; }
    T value;
  };
  const Lock lock;
  if (current == nullptr) current = &make<Holder>().value;
  return *current;
}

}  // namespace sim
