#include "sim/drivers/status_ports.h"

#include <algorithm>

namespace sim {
namespace {

constexpr Guid STATUS_CLASS = {
    0x90E06E73, 0xC7F6, 0x4D0F, {0x8A, 0xD1, 0xD5, 0xF8, 0x8A, 0xB1, 0x70, 0x04}};
constexpr Guid TIME_SYNC_CLASS = {
    0x4AB2FFE5, 0x3495, 0x4FA8, {0xAD, 0x8E, 0x6C, 0x5E, 0x66, 0x94, 0xA4, 0x07}};

// The library reads only the first interface of each class, which so lists all devices' objects.
class Directory : public DeviceObject {
 public:
  Directory(const std::string& name, const Guid& interfaceClass, uint32_t kind)
      : DeviceObject(name, make<Node>("ROOT\\" + name + "\\0")) {
    addInterface(interfaceClass, *this);
    on(code::STATUS_PORT_ENTRY, 616, 616, [this, kind](Request& request) {
      if (request.in.u32(0) != kind) return request.fail(error::INVALID_PARAMETER);
      describeEntry(request);
    });
  }

  DeviceObject& add(Device& device) {
    const Lock lock;
    auto& object =
        make<DeviceObject>(device.name() + name() + std::to_string(entries_.size()), device);
    entries_.push_back(&object);
    addInstanceLinks(object.name(), object);
    device.serveCardInfo(object);
    object.on(code::START_STATUS_PORT, 20, 20);
    object.on(code::ADD_STATUS_PROVIDER, 272, 272);
    object.on(code::SET_STATUS_EVENT, 32, 32);
    object.on(code::SET_NOTIFICATION, 16, 16);
    return object;
  }

 private:
  void describeEntry(Request& request) const {
    std::vector<DeviceObject*> present = entries_;
    std::erase_if(present, [](const DeviceObject* entry) { return !entry->node().isPresent(); });
    const uint32_t index = request.in.u32(4);
    if (index < present.size()) request.out.setText(104, present[index]->name());
    request.out.setU32(360, static_cast<uint32_t>(present.size()));
  }

  std::vector<DeviceObject*> entries_;
};

struct StatusDirectory : Directory {
  StatusDirectory() : Directory("status", STATUS_CLASS, 3) {}
};

struct TimeSyncDirectory : Directory {
  TimeSyncDirectory() : Directory("timesync", TIME_SYNC_CLASS, 4) {}
};

}  // namespace

DeviceObject& addStatusPort(Device& device) { return shared<StatusDirectory>().add(device); }

DeviceObject& addTimeSyncProvider(Device& device) {
  return shared<TimeSyncDirectory>().add(device);
}

}  // namespace sim
