// The walk over the device interfaces of one class.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/io/device_link.h"
#include "platform/device_tree.h"

constexpr platform::Guid CHANNEL_INTERFACE_CLASS = {
    0xEF2657CC, 0xE86A, 0x11D4, {0xA6, 0x15, 0x00, 0x10, 0x4B, 0x47, 0xF2, 0xAB}};

// The paths of the present interfaces. Nothing when the list cannot be read.
std::optional<std::vector<std::u16string>> listDeviceInterfaces(
    const platform::Guid& interfaceClass);

std::optional<std::u16string> readInstanceId(const std::u16string& interfacePath);

// Texts are UTF-8. The handle is open while the step runs.
struct DeviceInterface {
  std::string path;
  std::string instanceId;
  platform::Handle handle;
};

// Runs the step for each present interface that has an instance id and can be opened, until the
// step answers false. Answers false when the list cannot be read.
bool EnumerateDeviceNodes(const platform::Guid& interfaceClass,
                          const std::function<bool(const DeviceInterface&)>& step,
                          OpenMark mark = OpenMark::marked);
