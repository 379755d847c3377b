#include "sim/drivers/storage/disk.h"

#include "sim/machine/device_object.h"
#include "sim/machine/registry.h"
#include "sim/machine/text.h"

namespace sim {
namespace {

constexpr Guid DISK_INTERFACE_CLASS = {
    0x53F56307, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};
constexpr uint32_t GET_DEVICE_NUMBER = 0x2D1080;
constexpr uint32_t DEVICE_TYPE_DISK = 7;

DeviceObject& makeStorage(const std::string& name, Node& node, uint32_t disk, uint32_t partition) {
  auto& object = make<DeviceObject>(name, node);
  object.on(GET_DEVICE_NUMBER, 0, 12, [=](Request& request) {
    request.out.setU32(0, DEVICE_TYPE_DISK).setU32(4, disk).setU32(8, partition);
  });
  return object;
}

}  // namespace

void addDisk(Node& ancestor, int levels, char drive) {
  const std::string volume{drive, ':'};
  Node* node = &ancestor;
  for (int level = 0; level < levels; ++level) {
    node = &make<Node>("USBSTOR\\" + volume + std::to_string(level), node);
  }
  const auto number = static_cast<uint32_t>(drive - 'A');
  addInterface(DISK_INTERFACE_CLASS, makeStorage("disk" + volume, *node, number, 0));
  addLink(volume, makeStorage(volume, *node, number, 1));
  addMountedDevice("\\DosDevices\\" + volume, "_??_" + node->instanceId);
}

void addMountedDevice(const std::string& name, const std::string& data) {
  const std::u16string units = toUtf16(data);
  registry::setValue("SYSTEM\\MountedDevices", name,
                     {registry::Type::binary, ByteView(units.data(), 2 * units.size())});
}

}  // namespace sim
