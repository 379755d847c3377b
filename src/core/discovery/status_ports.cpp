#include "core/discovery/status_ports.h"

#include "core/io/device_interfaces.h"
#include "core/text.h"

namespace {

constexpr platform::Guid STATUS_INTERFACE_CLASS = {
    0x90E06E73, 0xC7F6, 0x4D0F, {0x8A, 0xD1, 0xD5, 0xF8, 0x8A, 0xB1, 0x70, 0x04}};
constexpr platform::Guid TIME_SYNC_INTERFACE_CLASS = {
    0x4AB2FFE5, 0x3495, 0x4FA8, {0xAD, 0x8E, 0x6C, 0x5E, 0x66, 0x94, 0xA4, 0x07}};

constexpr uint32_t CANIO_IOCTL_GET_STATUS_PORT = 0x8000216C;

// Far beyond any real driver: it ends the walk when a driver announces billions.
constexpr uint32_t MAX_STATUS_PORTS = 256;

enum class StatusPortKind : uint32_t { status = 3, timeSync = 4 };

struct StatusPortEntry {
  StatusPortKind kind;
  uint32_t index;
  uint8_t bytes8[96];
  char deviceName[256];
  uint32_t entryCount;
  uint8_t bytes364[252];
};
static_assert(sizeof(StatusPortEntry) == 616 && offsetof(StatusPortEntry, entryCount) == 360);

DriverObjects canio_read_status_ports(platform::Handle device, StatusPortKind kind) {
  DriverObjects ports;
  for (uint32_t index = 0; index < MAX_STATUS_PORTS; ++index) {
    StatusPortEntry entry{};
    entry.kind = kind;
    entry.index = index;
    if (canioIoctl(device, exchanging(CANIO_IOCTL_GET_STATUS_PORT, entry)) != QZ_SUCCESS ||
        index >= entry.entryCount)
      break;
    ports.push_back(std::make_shared<KCanioStatusPort>(std::string(textIn(entry.deviceName))));
    ports.back()->readCardInfo();
  }
  return ports;
}

// The first interface of a class lists the devices of all drivers.
DriverObjects enumerate(const platform::Guid& interfaceClass, StatusPortKind kind) {
  DriverObjects ports;
  EnumerateDeviceNodes(interfaceClass, [&](const DeviceInterface& device) {
    ports = canio_read_status_ports(device.handle, kind);
    return false;
  });
  return ports;
}

}  // namespace

DriverObjects canio_enum_status_port_interfaces() {
  return enumerate(STATUS_INTERFACE_CLASS, StatusPortKind::status);
}

DriverObjects canio_enum_time_sync_interfaces() {
  return enumerate(TIME_SYNC_INTERFACE_CLASS, StatusPortKind::timeSync);
}

std::shared_ptr<KCanioDriverObject> canio_find_status_port(uint32_t hwType, uint32_t hwIndex) {
  for (const auto& port : canio_enum_status_port_interfaces()) {
    if (!port->matches(hwType, hwIndex) || port->type() != KCanioDriverObject::TYPE_STATUS_PORT)
      continue;
    std::shared_ptr<KCanioDriverObject> found = port->clone();
    return found->open() == QZ_SUCCESS ? found : nullptr;
  }
  return nullptr;
}
