#include "core/registry/registry.h"

#include <algorithm>
#include <array>

#include "core/bytes.h"
#include "core/lookup_table.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "platform/last_error.h"

using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryType;
using platform::WIN32_SUCCESS;

namespace {

constexpr TableRow<RegistryArea, const char*> AREA_NAMES[] = {
    {RegistryArea::software, "Software"}, {RegistryArea::hardware, "Hardware"},
    {RegistryArea::options, "Options"},   {RegistryArea::drivers, "Drivers"},
    {RegistryArea::defaults, "defaults"}, {RegistryArea::description, "description"},
};

constexpr TableRow<RegistryArea, std::optional<RegistryRoot>> AREA_ROOTS[] = {
    {RegistryArea::localMachine, RegistryRoot::localMachine},
    {RegistryArea::currentUser, RegistryRoot::currentUser},
    {RegistryArea::classesRoot, RegistryRoot::classesRoot},
    {RegistryArea::users, RegistryRoot::users},
};

// The upper bits of a request's command word.
constexpr TableRow<RegistryRoot, uint32_t> ROOT_CLASSES[] = {
    {RegistryRoot::localMachine, 0x10000},
    {RegistryRoot::currentUser, 0x20000},
    {RegistryRoot::classesRoot, 0x30000},
    {RegistryRoot::users, 0x40000},
};
constexpr uint32_t COMMAND_FOR_DEVICE = 0x100000;

constexpr uint32_t MAX_WIDE_CAPACITY = 126;

using TextBuffer = std::array<char, 255>;

// One part of a key path: it ends in a backslash, unless there is nothing.
std::string pathPart(const char* name) {
  std::string part = name != nullptr ? name : "";
  if (!part.empty() && part.back() != '\\') part += '\\';
  return part;
}

bool fits(std::string_view name) { return name.size() <= KCanioRegistry::MAX_NAME_LENGTH; }

bool readsAsText(RegistryType type) {
  return isOneOf(
      type, {RegistryType::text, RegistryType::expandableText, RegistryType::multiText,
             RegistryType::binary, RegistryType::resourceList, RegistryType::fullResourceDescriptor,
             RegistryType::resourceRequirementsList, RegistryType::qword});
}

}  // namespace

KCanioRegistry::KCanioRegistry(platform::Handle device, const char* areaName, const char* subKey,
                               const char* valueName, bool forDevice)
    : device_(device), forDevice_(forDevice) {
  setKey(areaName, subKey, valueName);
}

// Naming

bool KCanioRegistry::selectArea(RegistryArea area, const char* subKey, const char* valueName) {
  if (const char* areaName = lookUp(AREA_NAMES, area, nullptr)) {
    if (area == RegistryArea::description) root_ = RegistryRoot::localMachine;
    return setKey(areaName, subKey, valueName);
  }
  const std::optional<RegistryRoot> root = lookUp(AREA_ROOTS, area, std::nullopt);
  if (!root) return false;
  root_ = *root;
  return setPath("", nullptr, subKey, valueName);
}

bool KCanioRegistry::setKey(const char* areaName, const char* subKey, const char* valueName) {
  if (areaName == nullptr && subKey == nullptr) return false;
  return select(pathPart(areaName) + pathPart(subKey), valueName);
}

bool KCanioRegistry::setPath(const char* basePath, const char* parent, const char* subKey,
                             const char* valueName) {
  if (subKey == nullptr || valueName == nullptr) return false;
  if (!select(pathPart(parent) + pathPart(subKey), valueName)) return false;
  if (basePath == nullptr) return true;

  std::string newBasePath = pathPart(basePath);
  namesFit_ = fits(newBasePath);
  if (namesFit_) basePath_ = std::move(newBasePath);
  return namesFit_;
}

bool KCanioRegistry::select(std::string subKey, const char* valueName) {
  namesFit_ = fits(subKey) && (valueName == nullptr || fits(valueName));
  if (!namesFit_) return false;
  subKey_ = std::move(subKey);
  if (valueName != nullptr) valueName_ = valueName;
  return true;
}

bool KCanioRegistry::setValueName(const char* name) {
  if (name == nullptr || *name == '\0' || !fits(name)) return false;
  valueName_ = name;
  return true;
}

void KCanioRegistry::setDefaultString(const char* text) {
  defaultString_ = text != nullptr && fits(text) ? text : "";
}

// Reading

bool KCanioRegistry::readDword(uint32_t* value) {
  const std::optional<uint32_t> read = fetchDword();
  (value != nullptr ? *value : lastDword_) = read.value_or(lastDword_);
  return read.has_value();
}

std::optional<uint32_t> KCanioRegistry::fetchDword() {
  if (device_) {
    Request request{};
    if (!performOnValue(RegistryOperation::readDword, request)) return std::nullopt;
    return request.value.word;
  }
  RegistryType type{};
  uint32_t value = 0;
  if (!queryValue(type, writableBytesOf(value))) return std::nullopt;
  return type == RegistryType::dword ? value : 0;
}

bool KCanioRegistry::readString(std::string* text) {
  if (text == nullptr) return fetchString(defaultString_);
  *text = defaultString_;
  return fetchString(*text);
}

bool KCanioRegistry::fetchString(std::string& text) {
  TextBuffer buffer{};
  if (device_) {
    Request request{};
    if (!performOnValue(RegistryOperation::readBytes, request)) return false;
    std::copy_n(request.value.text, std::min<size_t>(request.bytesRead(), buffer.size()),
                buffer.begin());
  } else {
    RegistryType type{};
    if (!queryValue(type, writableBytesOf(buffer))) return false;
    if (!readsAsText(type)) {
      text.clear();
      return false;
    }
  }
  text = terminableTextIn(buffer);
  return true;
}

bool KCanioRegistry::queryValue(RegistryType& type, std::span<std::byte> data) const {
  RegistryKey key;
  uint32_t size = 0;
  return namesFit_ && key.openForReading(root_, keyPath().c_str()) == WIN32_SUCCESS &&
         key.queryValue(valueName_.c_str(), type, data, size) == WIN32_SUCCESS;
}

bool KCanioRegistry::readWideString(QZwchar* buffer, uint32_t* count) {
  if (count == nullptr || (buffer == nullptr && *count != 0)) return false;
  const auto capacity = static_cast<uint16_t>(std::min(*count, MAX_WIDE_CAPACITY));
  Request request{};
  request.value.wide.length = capacity;
  if (!performOnValue(RegistryOperation::readWideText, request)) return false;

  std::copy_n(request.value.wide.units, std::min(request.value.wide.length, capacity), buffer);
  *count = request.value.wide.length;
  return true;
}

bool KCanioRegistry::keyExists() {
  if (device_) return driverFindsKey(keyPath());
  RegistryKey key;
  return namesFit_ && key.openForReading(root_, keyPath().c_str()) == WIN32_SUCCESS;
}

bool KCanioRegistry::driverFindsKey(const std::string& path) {
  Request request{};
  return perform(RegistryOperation::keyExists, path, "", request) && request.value.word == 0;
}

bool KCanioRegistry::enumSubKey(const char* path, std::string& name, uint32_t index) {
  std::optional<std::string> found =
      subKeyOf(path != nullptr ? basePath_ + path : keyPath(), index);
  if (!found) return false;
  name = *std::move(found);
  return true;
}

std::optional<std::string> KCanioRegistry::subKeyOf(const std::string& path, uint32_t index) {
  TextBuffer name{};
  if (device_) {
    Request request{};
    request.value.word = index;
    if (perform(RegistryOperation::subKeyName, path, "", request))
      copyText(name, textIn(request.value.text));
  } else {
    RegistryKey key;
    if (!namesFit_ || key.openWithDefaultAccess(root_, path.c_str()) != WIN32_SUCCESS ||
        key.subKeyName(index, name) != WIN32_SUCCESS) {
      return std::nullopt;
    }
  }
  if (textIn(name).empty()) return std::nullopt;
  return std::string(textIn(name));
}

// Changing

bool KCanioRegistry::writeDword(uint32_t value) {
  Request request{};
  request.value.word = value;
  return performOnValue(RegistryOperation::writeDword, request);
}

bool KCanioRegistry::writeString(const char* text) {
  Request request{};
  return text != nullptr && copyText(request.value.text, text) &&
         performOnValue(RegistryOperation::writeText, request);
}

bool KCanioRegistry::writeWideString(const QZwchar* text, uint32_t count) {
  if (text == nullptr || count >= MAX_WIDE_CAPACITY) return false;
  Request request{};
  request.value.wide.length = static_cast<uint16_t>(count);
  std::copy_n(text, count, request.value.wide.units);
  return performOnValue(RegistryOperation::writeWideText, request);
}

bool KCanioRegistry::driverDeleteValue(const char* valueName) {
  Request request{};
  return perform(RegistryOperation::deleteValue, keyPath(),
                 valueName != nullptr ? valueName : valueName_, request);
}

bool KCanioRegistry::deleteKey(const std::string& parentPath, const std::string& keyName) {
  Request request{};
  return perform(RegistryOperation::deleteKey, pathPart(parentPath.c_str()) + keyName, "", request);
}

bool KCanioRegistry::deleteKeyTree(const std::string& parentPath, const std::string& keyName) {
  const std::string path = pathPart(parentPath.c_str()) + keyName;
  if (!namesFit_ || keyName.empty() || path.size() >= sizeof Request::keyPath) return false;

  std::string previous;
  while (std::optional<std::string> child = subKeyOf(path, 0)) {
    // The same key again means that the driver only said it had deleted it.
    if (*child == previous || !deleteKeyTree(path, *child)) return false;
    previous = *std::move(child);
  }
  lastDword_ = 0;
  return deleteKey(parentPath, keyName) || isGone(path);
}

bool KCanioRegistry::deleteCurrentKeyTree() { return deleteKeyTree(basePath_, subKey_); }

bool KCanioRegistry::isGone(const std::string& path) {
  if (device_) return !driverFindsKey(path);
  RegistryKey key;
  return key.openForReading(root_, path.c_str()) == platform::WIN32_FILE_NOT_FOUND;
}

// Requests

bool KCanioRegistry::perform(RegistryOperation operation, std::string_view path,
                             std::string_view valueName, Request& request) {
  request.command = lookUp(ROOT_CLASSES, root_, 0) | static_cast<uint32_t>(operation);
  return namesFit_ && copyText(request.valueName, valueName) && copyText(request.keyPath, path) &&
         sendRequest(request) && request.status == 0;
}

bool KCanioRegistry::performOnValue(RegistryOperation operation, Request& request) {
  return perform(operation, keyPath(), valueName_, request);
}

bool KCanioRegistry::sendRequest(Request& request) {
  if (!device_) return ProcessWide<KCanioRegistryDeviceList>::get().send(request);
  if (forDevice_) request.command |= COMMAND_FOR_DEVICE;
  return platform::isValid(*device_) && sendRegistryRequest(*device_, request);
}

// Shorthands. A selection that fails makes the operation after it fail, and leave its default.

bool KCanioRegistry::readAreaDword(RegistryArea area, const char* subKey, const char* valueName,
                                   uint32_t fallback, uint32_t* value) {
  selectArea(area, subKey, valueName);
  lastDword_ = fallback;
  return readDword(value);
}

bool KCanioRegistry::readOptionDword(const char* valueName, uint32_t fallback, uint32_t* value) {
  return readAreaDword(RegistryArea::options, nullptr, valueName, fallback, value);
}

bool KCanioRegistry::readDriversDword(const char* subKey, const char* valueName, uint32_t fallback,
                                      uint32_t* value) {
  return readAreaDword(RegistryArea::drivers, subKey, valueName, fallback, value);
}

bool KCanioRegistry::readSoftwareDword(const char* subKey, const char* valueName, uint32_t fallback,
                                       uint32_t* value) {
  return readAreaDword(RegistryArea::software, subKey, valueName, fallback, value);
}

bool KCanioRegistry::readSoftwareString(const char* subKey, const char* valueName,
                                        const char* fallback, std::string* text) {
  selectArea(RegistryArea::software, subKey, valueName);
  setDefaultString(fallback);
  return readString(text);
}

bool KCanioRegistry::readValueDword(const char* valueName, uint32_t fallback, uint32_t* value) {
  lastDword_ = fallback;
  if (value != nullptr) *value = fallback;
  return setValueName(valueName) && readDword(value);
}

bool KCanioRegistry::readValueString(const char* valueName, const char* fallback,
                                     std::string* text) {
  setDefaultString(fallback);
  if (text != nullptr) *text = defaultString_;
  return setValueName(valueName) && readString(text);
}

bool KCanioRegistry::readDescription(const char* valueName, QZwchar* buffer, uint32_t* count) {
  return selectArea(RegistryArea::description, nullptr, valueName) && readWideString(buffer, count);
}

bool KCanioRegistry::writeSoftwareDword(const char* subKey, const char* valueName, uint32_t value) {
  return selectArea(RegistryArea::software, subKey, valueName) && writeDword(value);
}

bool KCanioRegistry::writeSoftwareString(const char* subKey, const char* valueName,
                                         const char* text) {
  return selectArea(RegistryArea::software, subKey, valueName) && writeString(text);
}

bool KCanioRegistry::writeValueDword(const char* valueName, uint32_t value) {
  return setValueName(valueName) && writeDword(value);
}

bool KCanioRegistry::writeDefaultsDword(const char* hwTypeName, const char* valueName,
                                        uint32_t hwIndex, uint32_t hwChannel, uint32_t value) {
  const std::string subKey = stringPrintf("%s%d_%d", hwTypeName, hwIndex, hwChannel);
  return selectArea(RegistryArea::defaults, subKey.c_str(), valueName) && writeDword(value);
}

bool KCanioRegistry::writeDescription(const char* valueName, const QZwchar* text, uint32_t count) {
  return selectArea(RegistryArea::description, nullptr, valueName) && writeWideString(text, count);
}
