// The library's threads. Stack size and priority are only recorded.
#include "sim/machine/threads.h"

#include <thread>

#include "platform/thread.h"
#include "sim/machine/errors.h"
#include "sim/machine/script.h"
#include "sim/native/host.h"

namespace platform {

UniqueHandle startThread(ThreadRoutine& routine, uint32_t stackSize) {
  const sim::Lock lock;
  const uint32_t fault = sim::enterCall("CreateThread", stackSize);
  sim::setLastError(fault);
  if (fault != sim::error::NONE) return UniqueHandle(Handle::none);

  const auto object = std::make_shared<sim::Waitable>(sim::HandleKind::thread);
  std::thread(sim::superviseThread([&routine, object] {
    routine.run(routine.context);
    routine.hasReturned = true;
    object->setSignalled(true);
  })).detach();
  return UniqueHandle(sim::addHandle(object));
}

bool setThreadPriority(Handle /*thread*/, int priority) {
  return sim::enterCall("SetThreadPriority", static_cast<uint64_t>(priority)) == 0;
}

// There is no loader's lock here to keep a thread from ending, so nobody needs to know.
bool isOutsideLibrary(Handle /*thread*/) { return false; }

void terminateThread(Handle /*thread*/) { sim::halt("the library had to kill a thread"); }

}  // namespace platform
