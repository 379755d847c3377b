// The registry keys, below "Software", that hold what applications have assigned to their channels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kqzapi/app_config.h"

// The key forms take this bus type for CAN as well.
constexpr uint32_t BUS_TYPE_DEFAULT = 0;

// Channels with more digits have longer keys: a name that fits this one's fits them all.
constexpr uint32_t LAST_APP_CHANNEL = QZ_MAX_APP_CHANNELS - 1;

struct ApplicationChannel {
  std::string appName;
  uint32_t appChannel;
  uint32_t busType;
};

// A dot ends the name within a key. A backslash would lead the driver, which writes and deletes
// with its own rights, to a key of somebody else.
bool isUsableApplicationName(const char* name);

QZstatus kcanBuildApplConfigKey(std::string& key, const char* appName, uint32_t appChannel,
                                uint32_t busType);

// Nothing for a key that names no bus after its dot.
std::optional<ApplicationChannel> kcanSplitApplConfigKey(std::string_view key);

// With its sub-keys. A key that does not exist counts as deleted.
bool deleteApplicationKey(const std::string& key);
