// The library's view of the registry. Every root but HKEY_LOCAL_MACHINE is empty.
#include <algorithm>

#include "platform/registry.h"
#include "sim/machine/errors.h"
#include "sim/machine/handles.h"
#include "sim/machine/machine.h"
#include "sim/machine/registry.h"
#include "sim/machine/script.h"
#include "sim/machine/text.h"

namespace platform {
namespace {

class OpenKey : public sim::KernelObject {
 public:
  explicit OpenKey(std::string path)
      : KernelObject(sim::HandleKind::registryKey), path_(std::move(path)) {}

  std::string name() const override { return path_; }

 private:
  std::string path_;
};

}  // namespace

RegistryKey::~RegistryKey() {
  if (key_ != 0) sim::removeHandle(Handle{key_});
}

uint32_t RegistryKey::openForReading(RegistryRoot root, const char* path) {
  const sim::Lock lock;
  if (root != RegistryRoot::localMachine || !sim::registry::keyExists(path)) {
    return sim::error::FILE_NOT_FOUND;
  }
  key_ = static_cast<uint64_t>(sim::addHandle(std::make_shared<OpenKey>(path)));
  return sim::error::NONE;
}

uint32_t RegistryKey::openWithDefaultAccess(RegistryRoot root, const char* path) {
  return openForReading(root, path);
}

uint32_t RegistryKey::openForValues(RegistryRoot root, const char16_t* path) {
  const sim::Lock lock;
  return openForReading(root, sim::toUtf8(path).c_str());
}

uint32_t RegistryKey::queryValue(const char* name, RegistryType& type, std::span<std::byte> data,
                                 uint32_t& size) const {
  const sim::Lock lock;
  const auto key = sim::findHandle(Handle{key_});
  if (!key) return sim::error::INVALID_HANDLE;
  const auto value = sim::registry::value(key->name(), name != nullptr ? name : "");
  if (!value) return sim::error::FILE_NOT_FOUND;
  type = value->type;
  size = static_cast<uint32_t>(value->data.size());
  if (data.data() == nullptr) return sim::error::NONE;  // Only the size is asked for.
  if (size > data.size()) return sim::error::MORE_DATA;
  std::copy_n(value->data.data(), size, reinterpret_cast<uint8_t*>(data.data()));
  return sim::error::NONE;
}

uint32_t RegistryKey::subKeyName(uint32_t index, std::span<char> name) const {
  const sim::Lock lock;
  const auto key = sim::findHandle(Handle{key_});
  if (!key) return sim::error::INVALID_HANDLE;
  const std::vector<std::string> names = sim::registry::subKeys(key->name());
  if (index >= names.size()) return sim::error::NO_MORE_ITEMS;
  if (names[index].size() >= name.size()) return sim::error::MORE_DATA;
  std::copy_n(names[index].c_str(), names[index].size() + 1, name.begin());
  return sim::error::NONE;
}

uint32_t RegistryKey::valueAt(uint32_t index, std::span<char16_t> name,
                              std::span<std::byte> data) const {
  const sim::Lock lock;
  if (const uint32_t fault = sim::enterCall("RegEnumValueW", index)) return fault;
  const auto key = sim::findHandle(Handle{key_});
  if (!key) return sim::error::INVALID_HANDLE;
  const std::vector<std::string> names = sim::registry::valueNames(key->name());
  if (index >= names.size()) return sim::error::NO_MORE_ITEMS;

  const std::u16string wideName = sim::toUtf16(names[index]);
  if (wideName.size() >= name.size()) return sim::error::MORE_DATA;
  std::copy_n(wideName.c_str(), wideName.size() + 1, name.begin());
  RegistryType type{};
  uint32_t size = 0;
  return queryValue(names[index].c_str(), type, data, size);
}

}  // namespace platform
