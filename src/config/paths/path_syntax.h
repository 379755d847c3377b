// Device object paths as text: "/device:My Device/hwindex:0/hwchannel:1".
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/channels/channel_record.h"
#include "core/channels/object_lookup.h"

// A remote record's path starts with its carrier's device, and is empty without a carrier.
std::string buildDevicePath(const s_canio_channel& record, bool remote);
std::string buildChannelPath(const s_canio_channel& record, bool remote);

// " device:my_device hwindex:0 hwchannel:1". Empty for a path that is not well formed.
std::string normalizeObjectPath(std::string_view path);

// A local device, or a local device and one behind it.
struct PathByPosition {
  std::vector<DevicePathLevel> levels;
  uint32_t hwChannel = NO_CHANNEL;
};

struct PathBySerial {
  uint32_t hwType;
  std::string name;
  uint32_t article;
  uint32_t serial;
};

// The first alternative is a text that can name nothing.
using ObjectPath = std::variant<std::monostate, PathByPosition, PathBySerial>;

// Whatever follows a complete form is ignored.
ObjectPath parseObjectPath(std::string_view path);
