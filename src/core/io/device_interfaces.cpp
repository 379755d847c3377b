#include "core/io/device_interfaces.h"

#include <array>

#include "core/trace.h"
#include "platform/device.h"
#include "platform/last_error.h"
#include "platform/unicode.h"

using platform::ConfigResult;

namespace {

// The list can grow between the question for its size and its reading, but not for ever.
constexpr int MAX_LIST_ATTEMPTS = 100;

std::u16string_view firstTextOf(std::u16string_view texts) {
  return texts.substr(0, texts.find(u'\0'));
}

std::vector<std::u16string> splitPaths(std::u16string_view list) {
  std::vector<std::u16string> paths;
  while (!firstTextOf(list).empty()) {
    paths.emplace_back(firstTextOf(list));
    list.remove_prefix(std::min(paths.back().size() + 1, list.size()));
  }
  return paths;
}

std::string toUtf8OrEmpty(std::u16string_view text) {
  if (std::optional<std::string> converted = platform::toUtf8(text)) return *std::move(converted);
  debugPrint("EnumerateDeviceNodes(), convert to UTF8 failed: %u\n", platform::lastError());
  return {};
}

}  // namespace

std::optional<std::vector<std::u16string>> listDeviceInterfaces(
    const platform::Guid& interfaceClass) {
  for (int attempt = 0; attempt < MAX_LIST_ATTEMPTS; ++attempt) {
    uint32_t length = 0;
    if (platform::interfaceListLength(interfaceClass, length) != ConfigResult::success) break;
    std::u16string list(length, u'\0');
    const ConfigResult result = platform::interfaceList(interfaceClass, list);
    if (result == ConfigResult::success) return splitPaths(list);
    if (result != ConfigResult::bufferSmall) break;
  }
  return std::nullopt;
}

std::optional<std::u16string> readInstanceId(const std::u16string& interfacePath) {
  std::array<char16_t, 200> id{};
  if (platform::interfaceInstanceId(interfacePath.c_str(), id) != ConfigResult::success)
    return std::nullopt;
  return std::u16string(firstTextOf({id.data(), id.size()}));
}

bool EnumerateDeviceNodes(const platform::Guid& interfaceClass,
                          const std::function<bool(const DeviceInterface&)>& step, OpenMark mark) {
  const auto paths = listDeviceInterfaces(interfaceClass);
  if (!paths) return false;
  for (const std::u16string& path : *paths) {
    const std::optional<std::u16string> instanceId = readInstanceId(path);
    if (!instanceId) continue;
    const platform::UniqueHandle device =
        platform::openDevice(path.c_str(), static_cast<uint32_t>(mark));
    if (!device) continue;
    if (!step({toUtf8OrEmpty(path), toUtf8OrEmpty(*instanceId), device.get()})) break;
  }
  return true;
}
