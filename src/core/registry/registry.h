// Reading and changing the library's registry values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/registry/registry_request.h"
#include "kqzapi/types.h"
#include "platform/registry.h"

enum class RegistryArea {
  // Below the library's own key.
  software = 1,
  hardware = 2,
  options = 3,
  drivers = 4,
  defaults = 5,
  description = 10,
  // Whole roots.
  localMachine = 6,
  currentUser = 7,
  classesRoot = 8,
  users = 9,
};

// Points at one key and one value, and reads or changes them. It holds nothing open, so it is
// made on the stack for one piece of work. Every operation answers whether it succeeded.
//
// After a name that did not fit, every operation fails until another key is selected: what is left
// of the name could be the name of something much larger.
class KCanioRegistry {
 public:
  // Of a base path, a sub-key or a value name.
  static constexpr size_t MAX_NAME_LENGTH = 254;

  // Points at "Options". Reads the registry directly, and sends changes to any driver.
  KCanioRegistry() = default;
  // Sends everything, reads included, to one device. With `forDevice`, the requests are about the
  // device's own registry.
  KCanioRegistry(platform::Handle device, const char* areaName, const char* subKey,
                 const char* valueName, bool forDevice);

  // Naming a key and a value. A null name is left out, or left as it is.
  bool selectArea(RegistryArea area, const char* subKey, const char* valueName);
  bool setKey(const char* areaName, const char* subKey, const char* valueName);
  bool setPath(const char* basePath, const char* parent, const char* subKey, const char* valueName);
  bool setValueName(const char* name);
  void setDefaultString(const char* text);

  // Reading. The output receives the default first; without an output, the result becomes the
  // next default.
  bool readDword(uint32_t* value);
  bool readString(std::string* text);
  // `count` is the buffer's room on the way in, and the stored text's length on the way out.
  bool readWideString(QZwchar* buffer, uint32_t* count);
  bool keyExists();
  // `path` is below the base path; null stands for the selected key.
  bool enumSubKey(const char* path, std::string& name, uint32_t index);

  // Changing. The paths of the deletes start at the root.
  bool writeDword(uint32_t value);
  bool writeString(const char* text);
  bool writeWideString(const QZwchar* text, uint32_t count);
  bool driverDeleteValue(const char* valueName);
  bool deleteKey(const std::string& parentPath, const std::string& keyName);
  // A key that does not exist counts as deleted. Stops at the first key that will not go.
  bool deleteKeyTree(const std::string& parentPath, const std::string& keyName);
  bool deleteCurrentKeyTree();

  // Naming and one operation in one call.
  bool readOptionDword(const char* valueName, uint32_t fallback, uint32_t* value);
  bool readDriversDword(const char* subKey, const char* valueName, uint32_t fallback,
                        uint32_t* value);
  bool readSoftwareDword(const char* subKey, const char* valueName, uint32_t fallback,
                         uint32_t* value);
  bool readSoftwareString(const char* subKey, const char* valueName, const char* fallback,
                          std::string* text);
  bool readValueDword(const char* valueName, uint32_t fallback, uint32_t* value);
  bool readValueString(const char* valueName, const char* fallback, std::string* text);
  bool readDescription(const char* valueName, QZwchar* buffer, uint32_t* count);
  bool writeSoftwareDword(const char* subKey, const char* valueName, uint32_t value);
  bool writeSoftwareString(const char* subKey, const char* valueName, const char* text);
  bool writeValueDword(const char* valueName, uint32_t value);
  bool writeDefaultsDword(const char* hwTypeName, const char* valueName, uint32_t hwIndex,
                          uint32_t hwChannel, uint32_t value);
  bool writeDescription(const char* valueName, const QZwchar* text, uint32_t count);

 private:
  using Request = s_canio_registry_request;

  std::string keyPath() const { return basePath_ + subKey_; }
  bool select(std::string subKey, const char* valueName);
  bool readAreaDword(RegistryArea area, const char* subKey, const char* valueName,
                     uint32_t fallback, uint32_t* value);

  std::optional<uint32_t> fetchDword();
  bool fetchString(std::string& text);
  bool queryValue(platform::RegistryType& type, std::span<std::byte> data) const;
  std::optional<std::string> subKeyOf(const std::string& path, uint32_t index);
  bool driverFindsKey(const std::string& path);
  bool isGone(const std::string& path);

  // Completes the request, whose value the caller has filled in. True when it was carried out.
  bool perform(RegistryOperation operation, std::string_view path, std::string_view valueName,
               Request& request);
  bool performOnValue(RegistryOperation operation, Request& request);
  bool sendRequest(Request& request);

  platform::RegistryRoot root_ = platform::RegistryRoot::localMachine;
  std::string basePath_ = R"(SOFTWARE\KINTOR\ZOZAzuror 1.0\)";
  std::string subKey_ = R"(Options\)";
  std::string valueName_;
  bool namesFit_ = true;

  std::string defaultString_;
  uint32_t lastDword_ = 0;

  std::optional<platform::Handle> device_;
  bool forDevice_ = false;
};
