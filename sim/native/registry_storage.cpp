// HKEY_LOCAL_MACHINE as a tree in memory.
#include <map>

#include "sim/machine/machine.h"
#include "sim/machine/registry.h"
#include "sim/machine/text.h"

namespace sim::registry {
namespace {

struct IgnoringCase {
  bool operator()(const std::string& left, const std::string& right) const {
    return lowerCase(left) < lowerCase(right);
  }
};

struct Key {
  std::map<std::string, std::unique_ptr<Key>, IgnoringCase> subKeys;
  std::map<std::string, Value, IgnoringCase> values;
};

Key* find(const std::vector<std::string>& path) {
  Key* key = &shared<Key>();
  for (const std::string& name : path) {
    const auto found = key->subKeys.find(name);
    if (found == key->subKeys.end()) return nullptr;
    key = found->second.get();
  }
  return key;
}

Key& findOrCreate(const std::string& path) {
  Key* key = &shared<Key>();
  for (const std::string& name : splitPath(path)) {
    std::unique_ptr<Key>& subKey = key->subKeys[name];
    if (!subKey) subKey = std::make_unique<Key>();
    key = subKey.get();
  }
  return *key;
}

template <class Map>
std::vector<std::string> namesIn(const std::string& path, Map Key::*entries) {
  const Lock lock;
  std::vector<std::string> names;
  if (const Key* key = find(splitPath(path))) {
    for (const auto& entry : key->*entries) names.push_back(entry.first);
  }
  return names;
}

}  // namespace

void setValue(const std::string& key, const std::string& name, const Value& value) {
  const Lock lock;
  findOrCreate(key).values.insert_or_assign(name, value);
}

void createKey(const std::string& key) {
  const Lock lock;
  findOrCreate(key);
}

std::optional<Value> value(const std::string& key, const std::string& name) {
  const Lock lock;
  const Key* found = find(splitPath(key));
  if (found == nullptr || !found->values.contains(name)) return std::nullopt;
  return found->values.at(name);
}

bool keyExists(const std::string& key) {
  const Lock lock;
  return find(splitPath(key)) != nullptr;
}

std::vector<std::string> subKeys(const std::string& key) { return namesIn(key, &Key::subKeys); }

std::vector<std::string> valueNames(const std::string& key) { return namesIn(key, &Key::values); }

bool deleteValue(const std::string& key, const std::string& name) {
  const Lock lock;
  Key* found = find(splitPath(key));
  return found != nullptr && found->values.erase(name) > 0;
}

bool deleteKey(const std::string& key) {
  const Lock lock;
  std::vector<std::string> path = splitPath(key);
  const Key* found = find(path);
  if (path.empty() || found == nullptr || !found->subKeys.empty()) return false;
  const std::string name = path.back();
  path.pop_back();
  return find(path)->subKeys.erase(name) > 0;
}

}  // namespace sim::registry
