// Opening the device objects of the drivers by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kqzapi/status.h"
#include "platform/handle.h"

// The flags-and-attributes word of an open. `marked` tells the driver that the library only wants
// to ask something, and that no application is about to use the device.
enum class OpenMark : uint32_t { unmarked = 0, marked = 0x1000 };

// The link under which a driver has published `name`.
inline std::string deviceLink(std::string_view name) { return std::string(R"(\\.\)").append(name); }

// On failure, the reason is the thread's last error.
platform::UniqueHandle canio_open_by_name(const std::string& path, OpenMark mark);

enum class InterfaceAccess : uint32_t {
  normal = 2,
  initGranted = 3,
  initWanted = 4,
  exclusive = 5
};

enum class InterfaceObject : uint32_t { channel = 1, segment = 2 };

// Opens one channel or network segment of a device through the device's interface. On success
// `device` is open, and `access` is what the driver has granted.
QZstatus canio_open_via_interface(const std::string& path, OpenMark mark, uint32_t interfaceChannel,
                                  InterfaceAccess& access, platform::UniqueHandle& device,
                                  InterfaceObject object = InterfaceObject::channel);

// Closes a handle that no `UniqueHandle` owns, and marks it as closed.
QZstatus canio_close_handle(platform::Handle& handle);
