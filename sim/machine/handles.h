// The handles that the library holds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/handle.h"

namespace sim {

using platform::Handle;

enum class HandleKind { device, event, registryKey, thread, process };

// One line for each open handle, such as "device \\.\simusb0a.init" or "event".
std::vector<std::string> openHandles();
size_t countHandles(HandleKind kind);

// The rest is for sim/native/ and sim/windows/.

// What a handle stands for.
class KernelObject {
 public:
  explicit KernelObject(HandleKind kind) : kind_(kind) {}
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;
  virtual ~KernelObject() = default;

  HandleKind kind() const { return kind_; }
  virtual std::string name() const { return {}; }
  virtual void close() {}

 private:
  HandleKind kind_;
};

// A new handle. Its value is never used twice, and is none that Windows would give out.
Handle addHandle(std::shared_ptr<KernelObject> object);
bool isSimulated(Handle handle);

// Lists a real Windows handle among the open ones, until removeHandle.
void trackHandle(Handle real, HandleKind kind);

// Null or false for a handle that is not open. One that was closed before raises a complaint.
std::shared_ptr<KernelObject> findHandle(Handle handle);
bool removeHandle(Handle handle);

}  // namespace sim
