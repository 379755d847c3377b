#include "core/registry/registry_request.h"

#include <cstring>
#include <mutex>

#include "core/io/device_interfaces.h"
#include "core/io/device_request.h"

namespace {

constexpr uint32_t CANIO_IOCTL_REGISTRY_REQUEST = 0x80002440;

}  // namespace

uint32_t s_canio_registry_request::bytesRead() const {
  constexpr size_t OFFSET = 520;
  uint32_t length = 0;
  std::memcpy(&length, &bytesOf(*this)[OFFSET], sizeof length);
  return length;
}

bool sendRegistryRequest(platform::Handle device, s_canio_registry_request& request) {
  s_canio_registry_request block = request;
  if (canioIoctl(device, exchanging(CANIO_IOCTL_REGISTRY_REQUEST, block)) != QZ_SUCCESS)
    return false;
  request = block;
  return true;
}

bool KCanioRegistryDeviceList::send(s_canio_registry_request& request) {
  canio_init_registry_device_list();
  for (Device& device : devices_) {
    if (!device.enabled) continue;
    const platform::UniqueHandle handle = canio_open_by_name(device.name, OpenMark::unmarked);
    if (!handle) continue;
    if (sendRegistryRequest(handle.get(), request)) return true;
    device.enabled = false;
  }
  return false;
}

void KCanioRegistryDeviceList::canio_init_registry_device_list() {
  constexpr size_t MAX_NAME_LENGTH = 260;
  const std::lock_guard guard(lock_);
  if (!devices_.empty()) return;

  std::deque<Device> devices;
  devices.emplace_back(deviceLink("vavez0.info"));
  const auto addInterface = [&](const DeviceInterface& device) {
    devices.emplace_back(device.path.substr(0, MAX_NAME_LENGTH));
    return true;
  };
  EnumerateDeviceNodes(CHANNEL_INTERFACE_CLASS, addInterface, OpenMark::unmarked);
  devices.emplace_back(deviceLink("knIpClient0NonPnp"));
  devices.emplace_back(deviceLink("knIpCl44000NonPnp"));
  devices_.swap(devices);
}
