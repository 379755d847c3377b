#include "sim/machine/device_tree.h"

#include <algorithm>
#include <vector>

#include "sim/machine/device_object.h"
#include "sim/machine/machine.h"
#include "sim/machine/script.h"
#include "sim/machine/text.h"

namespace sim {
namespace {

constexpr auto NO_SUCH_NODE = static_cast<ConfigResult>(13);
constexpr auto NO_SUCH_INTERFACE = static_cast<ConfigResult>(55);

struct Interface {
  Guid interfaceClass;
  std::u16string path;
  const Node* node;
};

struct DeviceTree {
  std::vector<Node*> nodes;  // A node's number is its position plus one.
  std::vector<Interface> interfaces;
};

std::u16string presentPaths(const Guid& interfaceClass) {
  std::u16string paths;
  for (const Interface& entry : shared<DeviceTree>().interfaces) {
    if (entry.interfaceClass == interfaceClass && entry.node->isPresent()) {
      paths += entry.path + u'\0';
    }
  }
  return paths;
}

template <class Char>
ConfigResult copyTerminated(const std::basic_string<Char>& text, std::span<Char> out) {
  if (text.size() >= out.size()) return ConfigResult::bufferSmall;
  std::copy_n(text.c_str(), text.size() + 1, out.begin());
  return ConfigResult::success;
}

ConfigResult locate(std::string_view instanceId, platform::DeviceNode& node) {
  const auto& nodes = shared<DeviceTree>().nodes;
  const auto found = std::ranges::find_if(nodes, [&](const Node* candidate) {
    return candidate->isPlugged() && lowerCase(candidate->instanceId) == lowerCase(instanceId);
  });
  if (found == nodes.end()) return NO_SUCH_NODE;
  node = static_cast<platform::DeviceNode>(found - nodes.begin() + 1);
  return ConfigResult::success;
}

ConfigResult switchNode(platform::DeviceNode number, bool enabled) {
  Node* node = findNode(number);
  if (node == nullptr) return NO_SUCH_NODE;
  node->setEnabled(enabled);
  return ConfigResult::success;
}

// Runs a call under the lock, unless the script fails it.
template <class Call>
ConfigResult configCall(std::string_view name, uint64_t argument, Call call) {
  const Lock lock;
  const uint32_t fault = enterCall(name, argument);
  return fault != 0 ? static_cast<ConfigResult>(fault) : call();
}

}  // namespace

Node::Node(std::string id, Node* parentNode) : instanceId(std::move(id)), parent(parentNode) {
  const Lock lock;
  shared<DeviceTree>().nodes.push_back(this);
}

void Node::unplug() {
  const Lock lock;
  plugged_ = false;
  ++departures_;
}

void Node::replug() {
  const Lock lock;
  plugged_ = true;
}

void Node::setEnabled(bool enabled) {
  const Lock lock;
  enabled_ = enabled;
  if (!enabled) ++departures_;
}

bool Node::isPlugged() const {
  const Lock lock;
  return plugged_;
}

bool Node::isPresent() const {
  const Lock lock;
  return plugged_ && enabled_;
}

uint32_t Node::departures() const {
  const Lock lock;
  return departures_;
}

std::string addInterface(const Guid& interfaceClass, DeviceObject& object) {
  const Lock lock;
  auto& interfaces = shared<DeviceTree>().interfaces;
  const std::string link = "SIM#" + object.name() + "#" + std::to_string(interfaces.size());
  addLink(link, object);
  std::string path = R"(\\?\)" + link;
  interfaces.push_back({interfaceClass, toUtf16(path), &object.node()});
  return path;
}

ConfigResult interfaceListLength(const Guid& interfaceClass, uint32_t& length) {
  return configCall("CM_Get_Device_Interface_List_SizeW", interfaceClass.data1, [&] {
    length = static_cast<uint32_t>(presentPaths(interfaceClass).size() + 1);
    return ConfigResult::success;
  });
}

ConfigResult interfaceList(const Guid& interfaceClass, std::span<char16_t> paths) {
  return configCall("CM_Get_Device_Interface_ListW", interfaceClass.data1,
                    [&] { return copyTerminated(presentPaths(interfaceClass), paths); });
}

ConfigResult interfaceInstanceId(const char16_t* interfacePath, std::span<char16_t> instanceId) {
  return configCall("CM_Get_Device_Interface_PropertyW", 0, [&] {
    for (const Interface& entry : shared<DeviceTree>().interfaces) {
      if (entry.path != interfacePath) continue;
      return copyTerminated(toUtf16(entry.node->instanceId), instanceId);
    }
    return NO_SUCH_INTERFACE;
  });
}

ConfigResult locateDeviceNode(const char* instanceId, platform::DeviceNode& node) {
  return configCall("CM_Locate_DevNodeA", 0, [&] { return locate(instanceId, node); });
}

ConfigResult locateDeviceNode(const char16_t* instanceId, platform::DeviceNode& node) {
  return configCall("CM_Locate_DevNodeW", 0, [&] { return locate(toUtf8(instanceId), node); });
}

ConfigResult parentDeviceNode(platform::DeviceNode node, platform::DeviceNode& parent) {
  return configCall("CM_Get_Parent", 0, [&] {
    const Node* child = findNode(node);
    if (child == nullptr || child->parent == nullptr) return NO_SUCH_NODE;
    return locate(child->parent->instanceId, parent);
  });
}

ConfigResult deviceNodeId(platform::DeviceNode node, std::span<char> instanceId) {
  return configCall("CM_Get_Device_IDA", 0, [&] {
    const Node* found = findNode(node);
    return found != nullptr ? copyTerminated(found->instanceId, instanceId) : NO_SUCH_NODE;
  });
}

ConfigResult disableDeviceNode(platform::DeviceNode node, uint32_t flags) {
  return configCall("CM_Disable_DevNode", flags, [&] { return switchNode(node, false); });
}

ConfigResult enableDeviceNode(platform::DeviceNode node) {
  return configCall("CM_Enable_DevNode", 0, [&] { return switchNode(node, true); });
}

Node* findNode(platform::DeviceNode node) {
  const Lock lock;
  const auto& nodes = shared<DeviceTree>().nodes;
  const auto number = static_cast<size_t>(node);
  return number >= 1 && number <= nodes.size() ? nodes[number - 1] : nullptr;
}

}  // namespace sim
