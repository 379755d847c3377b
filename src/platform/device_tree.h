// The Configuration Manager: device interfaces and device nodes.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

struct Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  std::array<uint8_t, 8> data4;

  bool operator==(const Guid&) const = default;
};
static_assert(sizeof(Guid) == 16);

// Only the results that callers tell apart have a name; any other value is a failure.
enum class ConfigResult : uint32_t { success = 0, bufferSmall = 26, accessDenied = 51 };

enum class DeviceNode : uint32_t {};

// The paths of a class's present interfaces, each terminated, then one more terminator.
ConfigResult interfaceListLength(const Guid& interfaceClass, uint32_t& length);
ConfigResult interfaceList(const Guid& interfaceClass, std::span<char16_t> paths);

ConfigResult interfaceInstanceId(const char16_t* interfacePath, std::span<char16_t> instanceId);

ConfigResult locateDeviceNode(const char* instanceId, DeviceNode& node);
ConfigResult locateDeviceNode(const char16_t* instanceId, DeviceNode& node);
ConfigResult parentDeviceNode(DeviceNode node, DeviceNode& parent);
ConfigResult deviceNodeId(DeviceNode node, std::span<char> instanceId);
ConfigResult disableDeviceNode(DeviceNode node, uint32_t flags);
ConfigResult enableDeviceNode(DeviceNode node);

}  // namespace platform
