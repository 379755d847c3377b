#include "platform/registry.h"

#include "platform/windows/win32.h"

namespace platform {
namespace {

HKEY rootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::currentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::classesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::users:
      return HKEY_USERS;
    case RegistryRoot::localMachine:
      break;
  }
  return HKEY_LOCAL_MACHINE;
}

}  // namespace

RegistryKey::~RegistryKey() {
  if (key_ != 0) RegCloseKey(std::bit_cast<HKEY>(key_));
}

uint32_t RegistryKey::openForReading(RegistryRoot root, const char* path) {
  HKEY key = nullptr;
  const LSTATUS result = RegOpenKeyExA(rootKey(root), path, 0, KEY_READ | KEY_WOW64_64KEY, &key);
  if (result == ERROR_SUCCESS) key_ = std::bit_cast<uint64_t>(key);
  return static_cast<uint32_t>(result);
}

uint32_t RegistryKey::openWithDefaultAccess(RegistryRoot root, const char* path) {
  HKEY key = nullptr;
  const LSTATUS result = RegOpenKeyA(rootKey(root), path, &key);
  if (result == ERROR_SUCCESS) key_ = std::bit_cast<uint64_t>(key);
  return static_cast<uint32_t>(result);
}

uint32_t RegistryKey::openForValues(RegistryRoot root, const char16_t* path) {
  HKEY key = nullptr;
  const LSTATUS result = RegOpenKeyExW(rootKey(root), toWin32(path), 0, KEY_QUERY_VALUE, &key);
  if (result == ERROR_SUCCESS) key_ = std::bit_cast<uint64_t>(key);
  return static_cast<uint32_t>(result);
}

uint32_t RegistryKey::queryValue(const char* name, RegistryType& type, std::span<std::byte> data,
                                 uint32_t& size) const {
  DWORD valueType = REG_NONE;
  auto valueSize = static_cast<DWORD>(data.size());
  const LSTATUS result = RegQueryValueExA(std::bit_cast<HKEY>(key_), name, nullptr, &valueType,
                                          reinterpret_cast<LPBYTE>(data.data()), &valueSize);
  type = static_cast<RegistryType>(valueType);
  size = valueSize;
  return static_cast<uint32_t>(result);
}

uint32_t RegistryKey::subKeyName(uint32_t index, std::span<char> name) const {
  auto length = static_cast<DWORD>(name.size());
  return static_cast<uint32_t>(RegEnumKeyExA(std::bit_cast<HKEY>(key_), index, name.data(), &length,
                                             nullptr, nullptr, nullptr, nullptr));
}

uint32_t RegistryKey::valueAt(uint32_t index, std::span<char16_t> name,
                              std::span<std::byte> data) const {
  auto length = static_cast<DWORD>(name.size());
  auto size = static_cast<DWORD>(data.size());
  return static_cast<uint32_t>(RegEnumValueW(std::bit_cast<HKEY>(key_), index, toWin32(name.data()),
                                             &length, nullptr, nullptr,
                                             reinterpret_cast<LPBYTE>(data.data()), &size));
}

}  // namespace platform
