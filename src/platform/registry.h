// Reading the registry. Every call answers a Windows error code, 0 for success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

enum class RegistryRoot { localMachine, currentUser, classesRoot, users };

enum class RegistryType : uint32_t {
  none = 0,
  text = 1,
  expandableText = 2,
  binary = 3,
  dword = 4,
  bigEndianDword = 5,
  link = 6,
  multiText = 7,
  resourceList = 8,
  fullResourceDescriptor = 9,
  resourceRequirementsList = 10,
  qword = 11,
};

// A key, open from a successful open until the object goes. Each object is opened once at most.
class RegistryKey {
 public:
  RegistryKey() = default;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;
  ~RegistryKey();

  // With read access, in the 64-bit view.
  uint32_t openForReading(RegistryRoot root, const char* path);
  // With whatever access the caller is allowed.
  uint32_t openWithDefaultAccess(RegistryRoot root, const char* path);
  // With the right to read its values, and no other.
  uint32_t openForValues(RegistryRoot root, const char16_t* path);

  // An empty name is the key's default value. `size` is the value's size, also if it did not fit.
  uint32_t queryValue(const char* name, RegistryType& type, std::span<std::byte> data,
                      uint32_t& size) const;
  uint32_t subKeyName(uint32_t index, std::span<char> name) const;
  // WIN32_MORE_DATA when the name or the data of that value does not fit.
  uint32_t valueAt(uint32_t index, std::span<char16_t> name, std::span<std::byte> data) const;

 private:
  uint64_t key_ = 0;
};

}  // namespace platform
