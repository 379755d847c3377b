#include "sim/machine/handles.h"

#include <algorithm>
#include <array>
#include <map>

#include "sim/machine/machine.h"
#include "sim/machine/record.h"

namespace sim {
namespace {

constexpr uint64_t FIRST_HANDLE = 0x40000000;
constexpr std::array KIND_NAMES = {"device", "event", "registry key", "thread", "process"};

struct HandleTable {
  std::map<Handle, std::shared_ptr<KernelObject>> open;
  uint64_t next = FIRST_HANDLE;
};

}  // namespace

std::vector<std::string> openHandles() {
  const Lock lock;
  std::vector<std::string> lines;
  for (const auto& [handle, object] : shared<HandleTable>().open) {
    std::string& line = lines.emplace_back(KIND_NAMES.at(static_cast<size_t>(object->kind())));
    if (const std::string name = object->name(); !name.empty()) line += " " + name;
  }
  return lines;
}

size_t countHandles(HandleKind kind) {
  const Lock lock;
  return static_cast<size_t>(std::ranges::count_if(
      shared<HandleTable>().open, [&](const auto& entry) { return entry.second->kind() == kind; }));
}

Handle addHandle(std::shared_ptr<KernelObject> object) {
  const Lock lock;
  auto& table = shared<HandleTable>();
  const auto handle = static_cast<Handle>(table.next);
  table.next += 4;
  table.open[handle] = std::move(object);
  return handle;
}

bool isSimulated(Handle handle) {
  const Lock lock;
  const auto value = static_cast<uint64_t>(handle);
  return value >= FIRST_HANDLE && value < shared<HandleTable>().next;
}

void trackHandle(Handle real, HandleKind kind) {
  const Lock lock;
  shared<HandleTable>().open[real] = std::make_shared<KernelObject>(kind);
}

std::shared_ptr<KernelObject> findHandle(Handle handle) {
  const Lock lock;
  const auto& open = shared<HandleTable>().open;
  if (const auto found = open.find(handle); found != open.end()) return found->second;
  if (isSimulated(handle)) complain("a handle was used after it had been closed");
  return nullptr;
}

bool removeHandle(Handle handle) {
  const Lock lock;
  const std::shared_ptr<KernelObject> object = findHandle(handle);
  if (!object) return false;
  shared<HandleTable>().open.erase(handle);
  object->close();
  return true;
}

}  // namespace sim
