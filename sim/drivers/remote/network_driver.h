// A network driver, and the devices that it finds on its network.
#pragma once

#include <chrono>
#include <deque>

#include "sim/drivers/device.h"

namespace sim {

// The first protocol is spoken by drivers of the registry, the second by device interfaces.
enum class RemoteProtocol { first, second };

struct NetworkDriverPlan {
  RemoteProtocol protocol = RemoteProtocol::second;
  // For the first protocol: the type that it serves, and its cards, of which the last is itself.
  uint32_t hwType = 70;
  uint32_t maxCards = 1;
};

struct RemoteDevice {
  uint32_t handle() const { return info.u32(204); }

  // The driver's reply, 996 or 1,308 bytes by its protocol; change any word by its offset.
  Bytes info;
  bool reachable = true;  // If not, it is neither listed nor does it answer.
  Bytes settings{};
  std::vector<Bytes> uplinks{};  // 432 bytes each.
  Device* local = nullptr;       // Plugged in while the device is connected.
};

class NetworkDriver : public Node {
 public:
  NetworkDriver(const NetworkDriverPlan& plan, const std::string& name);  // Use addNetworkDriver.

  DeviceObject& control() const { return control_; }

  // An identifiable device "dev<handle>" of kind 1, article 7200 and the driver's hardware type,
  // whose serial number is 2000 + handle. It is not connected.
  RemoteDevice& addRemoteDevice(uint32_t handle);
  // The same, and the local device as which it appears once it is connected.
  RemoteDevice& addRemoteDevice(uint32_t handle, Device& local);

  // A device that the driver always offers as the card of that number.
  Device& addFixedDevice(uint32_t card, DevicePlan plan = {});

  std::chrono::milliseconds searchTime{0};  // Real time.

 private:
  using DeviceHandler = std::function<void(Request&, RemoteDevice&)>;
  void onDevice(uint32_t code, uint32_t inSize, uint32_t outSize, DeviceHandler handler,
                size_t handleOffset = 204);
  void listDevices(Request& request) const;

  NetworkDriverPlan plan_;
  std::string name_;
  DeviceObject& control_;
  std::deque<RemoteDevice> devices_;
};

// Installs the driver as "simnet<letter>".
NetworkDriver& addNetworkDriver(const NetworkDriverPlan& plan = {});

}  // namespace sim
