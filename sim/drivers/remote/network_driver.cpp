#include "sim/drivers/remote/network_driver.h"

#include <algorithm>
#include <thread>

#include "sim/machine/registry.h"

namespace sim {
namespace {

constexpr Guid NETWORK_DRIVER_CLASS = {
    0x2F48934F, 0x3523, 0x40A2, {0x88, 0x78, 0x91, 0x3C, 0x45, 0xA0, 0xF9, 0xC7}};

constexpr uint32_t DEVICE_LIST = 0xB0003814;
constexpr uint32_t DEVICE_INFO = 0xB0003818;
constexpr uint32_t CONNECT = 0xB000381C;
constexpr uint32_t DISCONNECT = 0xB0003820;
constexpr uint32_t REGISTER = 0xB0003830;
constexpr uint32_t DEVICE_INFO_2 = 0xB0003840;
constexpr uint32_t HOST_INTERFACE = 0xB0003844;
constexpr uint32_t READ_SETTINGS = 0xB0003848;
constexpr uint32_t WRITE_SETTINGS = 0xB000384C;
constexpr uint32_t UPLINKS = 0xB0003854;

constexpr uint32_t CONFIGURED_AND_ENABLED = 1U << 1 | 1U << 3;

struct Inventory {
  char nextLetter = 'a';
};

// For a block whose header ends with the length of the data behind it.
bool hasItsData(Request& request, size_t headerSize) {
  const size_t size = request.in.size();
  const bool fits = size >= headerSize && size == headerSize + request.in.u32(headerSize - 4) &&
                    size == request.out.size();
  if (!fits) request.refuseSize();
  return fits;
}

void describe(Request& request, RemoteDevice& device) { request.out.setBytes(0, device.info); }

void connect(Request& /*request*/, RemoteDevice& device) {
  device.info.setBits(208, CONFIGURED_AND_ENABLED);
  if (device.local != nullptr) device.local->replug();
}

void disconnect(Request& /*request*/, RemoteDevice& device) {
  device.info.clearBits(208, CONFIGURED_AND_ENABLED);
  if (device.local != nullptr) device.local->unplug();
}

// The host interface answers with what it was sent.
void configureHostInterface(Request& request, RemoteDevice& /*device*/) {
  hasItsData(request, 240);
}

void readSettings(Request& request, RemoteDevice& device) {
  if (!hasItsData(request, 212)) return;
  const auto length = static_cast<uint32_t>(device.settings.size());
  if (length > request.in.u32(208)) return request.fail(error::MORE_DATA);
  request.out.setU32(208, length).setBytes(212, device.settings);
}

void writeSettings(Request& request, RemoteDevice& device) {
  if (hasItsData(request, 212)) device.settings = request.in.slice(212, request.in.u32(208));
}

// Here and in the device list, the count also tells of those for which the block has no room.
void listUplinks(Request& request, RemoteDevice& device) {
  request.out.setU32(4, static_cast<uint32_t>(device.uplinks.size()));
  for (size_t index = 0; index < std::min<size_t>(device.uplinks.size(), 16); ++index) {
    request.out.setBytes(8 + 432 * index, device.uplinks[index]);
  }
}

}  // namespace

NetworkDriver::NetworkDriver(const NetworkDriverPlan& plan, const std::string& name)
    : Node("ROOT\\" + name + "\\0"),
      plan_(plan),
      name_(name),
      control_(make<DeviceObject>(name, *this)) {
  control_.on(DEVICE_LIST, 332, 2056, [this](Request& request) { listDevices(request); });
  control_.on(REGISTER, 44, 44);
  onDevice(CONNECT, 216, 216, connect);
  onDevice(DISCONNECT, 216, 216, disconnect);
  onDevice(HOST_INTERFACE, ANY_SIZE, ANY_SIZE, configureHostInterface);
  onDevice(READ_SETTINGS, ANY_SIZE, ANY_SIZE, readSettings);
  onDevice(WRITE_SETTINGS, ANY_SIZE, ANY_SIZE, writeSettings);

  if (plan.protocol == RemoteProtocol::second) {
    onDevice(DEVICE_INFO_2, 208, 1308, describe);
    onDevice(UPLINKS, 6920, 6920, listUplinks, 0);
    addInterface(NETWORK_DRIVER_CLASS, control_);
    return;
  }
  onDevice(DEVICE_INFO, 996, 996, describe);
  addLink(name + std::to_string(int64_t{plan.maxCards} - 1) + "NonPnP", control_);
  const std::string key = registry::libraryKey("Drivers\\" + name);
  registry::setText(key, "DriverName", name);
  registry::setDword(key, "RemoteNetApiSupport", 1);
  registry::setDword(key, "HwType", plan.hwType);
  registry::setDword(key, "MaxCards", plan.maxCards);
}

RemoteDevice& NetworkDriver::addRemoteDevice(uint32_t handle) {
  const Lock lock;
  const bool first = plan_.protocol == RemoteProtocol::first;
  Bytes info(first ? 996 : 1308);
  info.setText(0, "dev" + std::to_string(handle)).setU32(192, 1).setU32(196, 2000 + handle);
  info.setU32(200, 7200).setU32(204, handle).setU32(208, 1);
  info.setU32(first ? 988 : 1252, plan_.hwType);
  if (first) info.setU32(992, UINT32_MAX);
  devices_.push_back({info});
  return devices_.back();
}

RemoteDevice& NetworkDriver::addRemoteDevice(uint32_t handle, Device& local) {
  const Lock lock;
  RemoteDevice& device = addRemoteDevice(handle);
  device.local = &local;
  local.unplug();
  device.info.setU32(200, local.plan().articleNumber);
  if (plan_.protocol == RemoteProtocol::first) {
    device.info.setU32(988, local.card.u32(64)).setU32(992, local.card.u32(112));
  } else {
    device.info.setText(988, local.name());
  }
  return device;
}

Device& NetworkDriver::addFixedDevice(uint32_t card, DevicePlan plan) {
  plan.attachment = Attachment::none;
  plan.driver = name_;
  Device& device = addDevice(std::move(plan));
  addLink(name_ + std::to_string(card) + "NonPnp", device.control());
  return device;
}

void NetworkDriver::onDevice(uint32_t code, uint32_t inSize, uint32_t outSize,
                             DeviceHandler handler, size_t handleOffset) {
  control_.on(
      code, inSize, outSize, [this, handleOffset, serve = std::move(handler)](Request& request) {
        const auto device =
            std::ranges::find(devices_, request.in.u32(handleOffset), &RemoteDevice::handle);
        if (device == devices_.end() || !device->reachable) {
          return request.fail(error::DEVICE_NOT_CONNECTED);
        }
        serve(request, *device);
      });
}

void NetworkDriver::listDevices(Request& request) const {
  if (const auto duration = searchTime; duration.count() > 0) {
    const Unlocked unlocked;
    std::this_thread::sleep_for(duration);
  }
  uint32_t count = 0;
  request.out.fill(0);
  for (const RemoteDevice& device : devices_) {
    if (device.reachable && count++ < 512) request.out.setU32(size_t{4} * count, device.handle());
  }
  request.out.setU32(0, count);
}

NetworkDriver& addNetworkDriver(const NetworkDriverPlan& plan) {
  const Lock lock;
  return make<NetworkDriver>(plan, std::string("simnet") + shared<Inventory>().nextLetter++);
}

}  // namespace sim
