// What both builds share. The storage is in sim/native/ and sim/windows/.
#include "sim/machine/registry.h"

#include <algorithm>

namespace sim::registry {

std::string libraryKey(const std::string& subKey) {
  return R"(SOFTWARE\KINTOR\ZOZAzuror 1.0\)" + subKey;
}

void setOption(const std::string& name, uint32_t value) {
  setDword(libraryKey("Options"), name, value);
}

void setDword(const std::string& key, const std::string& name, uint32_t value) {
  setValue(key, name, {Type::dword, Bytes::of(value)});
}

void setText(const std::string& key, const std::string& name, const std::string& text) {
  // The size counts the terminating zero, so "abc" is stored as four bytes.
  setValue(key, name, {Type::text, ByteView(text.c_str(), text.size() + 1)});
}

std::optional<uint32_t> dword(const std::string& key, const std::string& name) {
  const std::optional<Value> found = value(key, name);
  // Data of any other length counts as missing, so u32 is not asked to read from fewer than four
  // bytes.
  if (!found || found->type != Type::dword || found->data.size() != 4) return std::nullopt;
  return found->data.u32(0);
}

std::optional<std::string> text(const std::string& key, const std::string& name) {
  const std::optional<Value> found = value(key, name);
  if (!found || found->type != Type::text) return std::nullopt;
  return found->data.text(0);
}

std::vector<std::string> splitPath(const std::string& key) {
  std::vector<std::string> names;
  for (size_t start = 0; start < key.size();) {
    // Without a further backslash find gives npos, which min turns into the end of the key.
    const size_t end = std::min(key.find('\\', start), key.size());
    if (end > start) names.push_back(key.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

}  // namespace sim::registry
