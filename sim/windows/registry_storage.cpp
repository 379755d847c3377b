// HKEY_LOCAL_MACHINE as a volatile key of this process, so that tests can run side by side.
#include <array>

#include "sim/machine/machine.h"
#include "sim/machine/registry.h"
#include "sim/windows/redirect.h"

namespace sim {
namespace {

using OwnedKey = std::unique_ptr<HKEY__, decltype(&RegCloseKey)>;

std::string normalised(const std::string& key) {
  std::string path;
  for (const std::string& name : registry::splitPath(key))
    path += (path.empty() ? "" : "\\") + name;
  return path;
}

OwnedKey open(const std::string& path) {
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_LOCAL_MACHINE, normalised(path).c_str(), 0, KEY_ALL_ACCESS, &key);
  return {key, RegCloseKey};
}

OwnedKey create(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(root, normalised(path).c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    halt("cannot create the registry key " + path);
  }
  return {key, RegCloseKey};
}

// RegEnumKeyExA and RegEnumValueA begin alike, and the rest of their arguments may be null.
template <class Enumerate>
std::vector<std::string> namesIn(const std::string& path, Enumerate enumerate) {
  const OwnedKey key = open(path);
  std::vector<std::string> names;
  for (DWORD index = 0;; ++index) {
    std::array<char, 1024> name{};
    DWORD length = name.size();
    if (enumerate(key.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      return names;
    }
    names.emplace_back(name.data());
  }
}

}  // namespace

void resetScratchRegistry() {
  const OwnedKey scratch = create(
      HKEY_CURRENT_USER, "Software\\kqzapi simulator\\" + std::to_string(GetCurrentProcessId()));
  RegDeleteTreeA(scratch.get(), nullptr);  // Process ids come round again.
  if (RegOverridePredefKey(HKEY_LOCAL_MACHINE, scratch.get()) != ERROR_SUCCESS) {
    halt("cannot override HKEY_LOCAL_MACHINE");
  }
}

namespace registry {

void setValue(const std::string& key, const std::string& name, const Value& value) {
  // For a text that lacks its terminator, Windows looks at the byte that follows it.
  const Bytes data = Bytes(value.data.size() + 1).fill(0xFF).setBytes(0, value.data);
  RegSetValueExA(create(HKEY_LOCAL_MACHINE, key).get(), name.c_str(), 0,
                 static_cast<DWORD>(value.type), data.data(),
                 static_cast<DWORD>(value.data.size()));
}

void createKey(const std::string& key) { create(HKEY_LOCAL_MACHINE, key); }

std::optional<Value> value(const std::string& key, const std::string& name) {
  const OwnedKey opened = open(key);
  DWORD type = REG_NONE;
  DWORD size = 0;
  const auto query = [&](BYTE* data) {
    return RegQueryValueExA(opened.get(), name.c_str(), nullptr, &type, data, &size);
  };
  if (query(nullptr) != ERROR_SUCCESS) return std::nullopt;
  Bytes data(size);
  query(data.data());
  return Value{static_cast<Type>(type), data};
}

bool keyExists(const std::string& key) { return open(key) != nullptr; }

std::vector<std::string> subKeys(const std::string& key) { return namesIn(key, RegEnumKeyExA); }

std::vector<std::string> valueNames(const std::string& key) { return namesIn(key, RegEnumValueA); }

bool deleteValue(const std::string& key, const std::string& name) {
  return RegDeleteValueA(open(key).get(), name.c_str()) == ERROR_SUCCESS;
}

bool deleteKey(const std::string& key) {
  const std::string path = normalised(key);
  return !path.empty() && RegDeleteKeyA(HKEY_LOCAL_MACHINE, path.c_str()) == ERROR_SUCCESS;
}

}  // namespace registry
}  // namespace sim
