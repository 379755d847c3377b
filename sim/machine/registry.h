// HKEY_LOCAL_MACHINE: a map natively, a scratch key of the real registry under Wine.
// Names ignore case, and backslashes at the ends of a key's path do not count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "sim/bytes.h"

namespace sim::registry {

using Type = platform::RegistryType;

struct Value {
  Type type;
  Bytes data;
};

// The path of one of the library's own keys: libraryKey("Drivers\\simusb").
std::string libraryKey(const std::string& subKey);
// One of the values that the library reads when it is loaded, such as "DebugFlags".
void setOption(const std::string& name, uint32_t value);

// Writing a value makes its key.
void setDword(const std::string& key, const std::string& name, uint32_t value);
void setText(const std::string& key, const std::string& name, const std::string& text);
void setValue(const std::string& key, const std::string& name, const Value& value);
void createKey(const std::string& key);

// Nothing when the value is missing, or of another type.
std::optional<uint32_t> dword(const std::string& key, const std::string& name);
std::optional<std::string> text(const std::string& key, const std::string& name);
std::optional<Value> value(const std::string& key, const std::string& name);
bool keyExists(const std::string& key);
std::vector<std::string> subKeys(const std::string& key);     // In alphabetical order.
std::vector<std::string> valueNames(const std::string& key);  // In alphabetical order.

bool deleteValue(const std::string& key, const std::string& name);
bool deleteKey(const std::string& key);  // Only one that has no sub-keys.

// The names of the keys along a path.
std::vector<std::string> splitPath(const std::string& key);

}  // namespace sim::registry
