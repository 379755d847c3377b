#include "platform/thread.h"

#include "platform/windows/win32.h"

namespace platform {
namespace {

DWORD WINAPI threadMain(void* parameter) {
  ThreadRoutine& routine = *static_cast<ThreadRoutine*>(parameter);
  routine.run(routine.context);
  routine.hasReturned = true;
  return 0;
}

// For an address of code, the base of its module.
const void* allocationOf(const void* address) {
  MEMORY_BASIC_INFORMATION region{};
  VirtualQuery(address, &region, sizeof region);
  return region.AllocationBase;
}

}  // namespace

UniqueHandle startThread(ThreadRoutine& routine, uint32_t stackSize) {
  return own(CreateThread(nullptr, stackSize, threadMain, &routine, 0, nullptr));
}

bool setThreadPriority(Handle thread, int priority) {
  return SetThreadPriority(toWin32(thread), priority) != FALSE;
}

bool isOutsideLibrary(Handle thread) {
  if (SuspendThread(toWin32(thread)) == static_cast<DWORD>(-1)) return false;
  CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  const bool isKnown = GetThreadContext(toWin32(thread), &context) != FALSE;
  ResumeThread(toWin32(thread));
  return isKnown && allocationOf(std::bit_cast<const void*>(context.Rip)) !=
                        allocationOf(reinterpret_cast<const void*>(threadMain));
}

void terminateThread(Handle thread) { TerminateThread(toWin32(thread), 0); }

}  // namespace platform
