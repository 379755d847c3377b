// Handles, events and the last error.
#include <chrono>

#include "platform/event.h"
#include "platform/last_error.h"
#include "sim/machine/host.h"
#include "sim/machine/script.h"
#include "sim/machine/threads.h"
#include "sim/native/host.h"

namespace sim {
namespace {

// One for each thread, as on Windows, so a failure elsewhere cannot overwrite the error that a
// caller is about to read.
thread_local uint32_t threadError = error::NONE;

std::shared_ptr<Waitable> findWaitable(Handle handle) {
  // The cast also gives null for an object that cannot be waited on, so that ends in
  // INVALID_HANDLE too. The shared pointer keeps the object alive through a wait, even if its
  // handle is removed meanwhile.
  auto object = std::dynamic_pointer_cast<Waitable>(findHandle(handle));
  if (!object) setLastError(error::INVALID_HANDLE);
  return object;
}

bool switchEvent(Handle handle, bool signalled) {
  const std::shared_ptr<Waitable> event = findWaitable(handle);
  if (event) event->setSignalled(signalled);
  return event != nullptr;
}

}  // namespace

void setLastError(uint32_t windowsError) { threadError = windowsError; }

void Waitable::setSignalled(bool signalled) {
  const std::lock_guard lock(mutex_);
  signalled_ = signalled;
  changed_.notify_all();
}

bool Waitable::wait(uint32_t milliseconds) {
  std::unique_lock lock(mutex_);
  const auto timeout = std::chrono::milliseconds(milliseconds);
  // The condition is tested before any sleep, so an earlier signal is not missed and 0
  // milliseconds serves as a plain look.
  if (!changed_.wait_for(lock, timeout, [this] { return signalled_; })) return false;
  // Done under the same lock as the test, so one signal lets one waiter through although
  // setSignalled wakes them all.
  if (kind() == HandleKind::event) signalled_ = false;
  return true;
}

// Natively the registry is one of the objects that the machine owns, and has gone with them.
void host::reset() {}

std::function<void()> host::referenceEvent(Handle event) {
  const auto object = std::dynamic_pointer_cast<Waitable>(findHandle(event));
  // The empty function must not be called, so a caller has to test the result first.
  if (!object || object->kind() != HandleKind::event) return {};
  // Holds the object itself, not the handle, so signalling still works after the handle is closed.
  return [object] { object->setSignalled(true); };
}

bool host::waitForEvent(Handle event, uint32_t milliseconds) {
  return platform::waitFor(event, milliseconds) == platform::WaitResult::signalled;
}

}  // namespace sim

namespace platform {

uint32_t lastError() { return sim::threadError; }

bool closeHandle(Handle handle) {
  if (sim::removeHandle(handle)) return true;
  sim::setLastError(sim::error::INVALID_HANDLE);
  return false;
}

UniqueHandle createEvent() {
  const sim::Lock lock;
  const uint32_t fault = sim::enterCall("CreateEventA");
  // Without a fault this is 0, which clears the last error.
  sim::setLastError(fault);
  if (fault != sim::error::NONE) return UniqueHandle(Handle::none);
  return UniqueHandle(sim::addHandle(std::make_shared<sim::Waitable>(sim::HandleKind::event)));
}

bool setEvent(Handle event) { return sim::switchEvent(event, true); }

bool resetEvent(Handle event) { return sim::switchEvent(event, false); }

WaitResult waitFor(Handle object, uint32_t milliseconds) {
  const std::shared_ptr<sim::Waitable> waitable = sim::findWaitable(object);
  if (!waitable) return WaitResult::failed;
  sim::beforeWait();
  // After a timeout, afterTimeout lets the library's threads catch up, and one of them may have
  // signalled by then. The second wait takes that signal without any further delay.
  const bool signalled =
      waitable->wait(milliseconds) || (sim::afterTimeout(milliseconds) && waitable->wait(0));
  return signalled ? WaitResult::signalled : WaitResult::timedOut;
}

}  // namespace platform
