// The system's own threads. `waitFor` waits for one to end.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/handle.h"

namespace platform {

constexpr uint32_t DEFAULT_STACK_SIZE = 0;
constexpr int TIME_CRITICAL_PRIORITY = 15;

// What a thread runs. It must stay in place until the thread has left the library's code.
struct ThreadRoutine {
  void (*run)(void* context) = nullptr;
  void* context = nullptr;
  // The thread's last act: afterwards it calls nothing, and only returns.
  std::atomic<bool> hasReturned{false};
};

UniqueHandle startThread(ThreadRoutine& routine, uint32_t stackSize);
bool setThreadPriority(Handle thread, int priority);

// Whether the thread's next instruction is known to lie outside the library.
bool isOutsideLibrary(Handle thread);

// Ends the thread wherever it is. It gives back nothing that it holds.
void terminateThread(Handle thread);

}  // namespace platform
