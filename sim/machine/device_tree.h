// The device tree: nodes that come and go, and the interfaces that they register.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/device_tree.h"

namespace sim {

using platform::ConfigResult;
using platform::Guid;

class DeviceObject;

// A piece of hardware. Build it, or a class derived from it, with make<>().
class Node {
 public:
  explicit Node(std::string id, Node* parentNode = nullptr);
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // While a node is away its links do not open and its interfaces are not listed. Handles that
  // were open when it went fail from then on; their rings stay mapped until they are closed.
  void unplug();
  void replug();
  void setEnabled(bool enabled);

  bool isPlugged() const;
  bool isPresent() const;  // Plugged and enabled.
  uint32_t departures() const;

  std::string instanceId;  // UTF-8.
  Node* parent;

 private:
  bool plugged_ = true;
  bool enabled_ = true;
  uint32_t departures_ = 0;
};

// Lists the object under an interface class while its node is present. Gives the path that opens
// it.
std::string addInterface(const Guid& interfaceClass, DeviceObject& object);

// The rest is for sim/native/ and sim/windows/: the Configuration Manager's calls.

ConfigResult interfaceListLength(const Guid& interfaceClass, uint32_t& length);
ConfigResult interfaceList(const Guid& interfaceClass, std::span<char16_t> paths);
ConfigResult interfaceInstanceId(const char16_t* interfacePath, std::span<char16_t> instanceId);
ConfigResult locateDeviceNode(const char* instanceId, platform::DeviceNode& node);
ConfigResult locateDeviceNode(const char16_t* instanceId, platform::DeviceNode& node);
ConfigResult parentDeviceNode(platform::DeviceNode node, platform::DeviceNode& parent);
ConfigResult deviceNodeId(platform::DeviceNode node, std::span<char> instanceId);
ConfigResult disableDeviceNode(platform::DeviceNode node, uint32_t flags);
ConfigResult enableDeviceNode(platform::DeviceNode node);

// Null for a number that names no node.
Node* findNode(platform::DeviceNode node);

}  // namespace sim
