// What every export runs inside: the API lock and the exception barrier.
//
// An export checks the arguments that need no shared state, takes an `ApiLock`, runs its core
// through `callGuarded`, writes its trace line and answers the core's status.
#pragma once

#include <new>
#include <utility>

#include "core/process_wide.h"
#include "core/trace.h"
#include "kqzapi/status.h"
#include "platform/critical_section.h"

struct ApiLockState {
  static constexpr uint32_t SPIN_COUNT = 2000;
  platform::CriticalSection section{SPIN_COUNT};
};

inline void apiLock() { ProcessWide<ApiLockState>::get().section.lock(); }
inline void apiUnlock() { ProcessWide<ApiLockState>::get().section.unlock(); }

// Holds the lock that serialises all work on the library's tables. A thread may hold it twice.
class ApiLock {
 public:
  ApiLock() { apiLock(); }
  ApiLock(const ApiLock&) = delete;
  ApiLock& operator=(const ApiLock&) = delete;
  ~ApiLock() { apiUnlock(); }
};

// Traces the exception in flight and answers its status. Only for use inside a catch handler.
QZstatus exceptionToStatus() noexcept;

// Answers the core's status. No exception gets past it.
template <typename Core, typename... Arguments>
QZstatus callGuarded(Core&& core, Arguments&&... arguments) noexcept {
  try {
    return core(std::forward<Arguments>(arguments)...);
  } catch (...) {
    return exceptionToStatus();
  }
}

// For the steps whose lack of memory has a status of its own. Answers whether the step completed.
template <typename Step>
bool hasMemoryFor(Step&& step) {
  try {
    step();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
