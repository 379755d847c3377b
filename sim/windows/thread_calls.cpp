// The DLL's calls for threads and waits. Both are real, and only watched.
#include "sim/machine/script.h"
#include "sim/machine/threads.h"
#include "sim/windows/redirect.h"

namespace sim {
namespace {

DWORD WINAPI runSupervised(void* parameter) {
  const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(parameter));
  (*body)();
  return 0;
}

HANDLE WINAPI createThread(SECURITY_ATTRIBUTES* security, SIZE_T stackSize,
                           LPTHREAD_START_ROUTINE routine, void* parameter, DWORD flags,
                           DWORD* threadId) {
  if (const uint32_t fault = enterCall("CreateThread", stackSize)) return failWith(fault, nullptr);
  auto* body = new std::function<void()>(superviseThread([=] { routine(parameter); }));
  HANDLE thread = CreateThread(security, stackSize, runSupervised, body, flags, threadId);
  if (thread == nullptr) halt("Windows gave no thread");
  trackHandle(std::bit_cast<Handle>(thread), HandleKind::thread);
  return thread;
}

BOOL WINAPI setPriority(HANDLE thread, int priority) {
  enterCall("SetThreadPriority", static_cast<uint64_t>(priority));
  return SetThreadPriority(thread, priority);
}

DWORD WINAPI waitForObject(HANDLE object, DWORD milliseconds) {
  if (milliseconds != INFINITE) beforeWait();
  const DWORD result = WaitForSingleObject(object, milliseconds);
  return result == WAIT_TIMEOUT && afterTimeout(milliseconds) ? WaitForSingleObject(object, 0)
                                                              : result;
}

BOOL WINAPI terminate(HANDLE /*thread*/, DWORD /*exitCode*/) {
  halt("the library had to kill a thread");
}

const Redirect REDIRECTS[] = {
    {"CreateThread", createThread},
    {"SetThreadPriority", setPriority},
    {"WaitForSingleObject", waitForObject},
    {"TerminateThread", terminate},
};

}  // namespace
}  // namespace sim
