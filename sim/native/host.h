// What the files that implement platform/ on the simulated machine share.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "sim/machine/handles.h"

namespace sim {

void setLastError(uint32_t windowsError);

// An object that platform::waitFor accepts. A wait resets an event; other kinds stay signalled.
// It has a lock of its own, so that waiting never holds up the machine.
class Waitable : public KernelObject {
 public:
  using KernelObject::KernelObject;

  void setSignalled(bool signalled);
  bool wait(uint32_t milliseconds);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_ = false;
};

}  // namespace sim
