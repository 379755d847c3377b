// The assignments of all applications, packed into one buffer of the caller's.
#include <cstring>
#include <map>
#include <vector>

#include "config/applications/application_keys.h"
#include "config/applications/assignments.h"
#include "core/export_frame.h"
#include "core/registry/registry.h"

namespace {

using Header = s_qz_appl_config_list;
using Entry = s_qz_appl_config_entry;

constexpr uint32_t MAX_LISTED_KEYS = 2048;

struct Assignment {
  ApplicationChannel application;
  HardwareChannel hardware;
};

struct AssignmentList {
  std::vector<Assignment> assignments;
  std::map<std::string, const char*> names;  // And their places in the buffer, once they have one.
  uint32_t size = sizeof(Header) + 1;
};

std::optional<Assignment> assignmentInKey(const std::string& key) {
  std::optional<ApplicationChannel> application = kcanSplitApplConfigKey(key);
  if (!application) {
    TRACE_PLAIN(INIT, "ERROR: kcanGetApplConfigListSize cannot split regKey:%s\n", key.c_str());
    return std::nullopt;
  }
  HardwareChannel hardware{};
  if (kcanGetApplConfig(application->appName.c_str(), application->appChannel, hardware,
                        application->busType) != QZ_SUCCESS) {
    TRACE_PLAIN(INIT, "ERROR: kcanGetApplConfigListSize no application config for:%s\n",
                key.c_str());
    return std::nullopt;
  }
  return Assignment{*std::move(application), hardware};
}

// The size has room for an entry for every key, even one that holds no assignment.
AssignmentList kcanGetApplConfigListSize() {
  AssignmentList list;
  KCanioRegistry registry;
  registry.selectArea(RegistryArea::software, nullptr, "");
  std::string key;
  for (uint32_t index = 0; index < MAX_LISTED_KEYS && registry.enumSubKey(nullptr, key, index);
       ++index) {
    list.size += sizeof(Entry);
    std::optional<Assignment> assignment = assignmentInKey(key);
    if (!assignment) continue;
    const std::string& name = assignment->application.appName;
    if (list.names.try_emplace(name).second) list.size += static_cast<uint32_t>(name.size() + 1);
    list.assignments.push_back(*std::move(assignment));
  }
  return list;
}

// The buffer is the caller's bytes, and need not be aligned.
void pack(AssignmentList& list, char* buffer) {
  std::memset(buffer, 0, list.size);
  char* nextEntry = buffer + sizeof(Header);
  char* nextName = nextEntry + list.assignments.size() * sizeof(Entry);
  const Header header{sizeof(Header), static_cast<uint32_t>(list.assignments.size()), sizeof(Entry),
                      nextName, reinterpret_cast<const Entry*>(nextEntry)};
  std::memcpy(buffer, &header, sizeof header);

  for (auto& [name, place] : list.names) {
    place = nextName;
    nextName += name.copy(nextName, name.size()) + 1;
  }
  for (const auto& [application, hardware] : list.assignments) {
    const Entry entry{list.names.at(application.appName),
                      application.appChannel,
                      hardware.hwType,
                      hardware.hwIndex,
                      hardware.hwChannel,
                      application.busType};
    std::memcpy(nextEntry, &entry, sizeof entry);
    nextEntry += sizeof entry;
  }
}

QZstatus kcanGetApplConfigList(uint32_t& size, s_qz_appl_config_list* buffer) {
  AssignmentList list = kcanGetApplConfigListSize();
  if (buffer == nullptr || size < list.size) {
    size = list.size;
    return QZ_ERR_INSUFFICIENT_BUFFER;
  }
  pack(list, reinterpret_cast<char*>(buffer));
  return QZ_SUCCESS;
}

}  // namespace

QZstatus qzGetApplConfigList(uint32_t* size, s_qz_appl_config_list* list) {
  if (size == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(kcanGetApplConfigList, *size, list);
}
