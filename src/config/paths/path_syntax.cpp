#include "config/paths/path_syntax.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/channels/channel_list.h"
#include "core/hardware_types.h"
#include "core/text.h"

namespace {

constexpr size_t MAX_DEVICE_NAME_LENGTH = 47;

// ASCII only, whatever locale the application has set.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isPrintable(char c) { return c >= ' ' && c <= '~'; }

// Each `take` removes what it has read from the front of the text.
std::string_view takeWhile(std::string_view& text, bool (*accepts)(char)) {
  const std::string_view taken(text.begin(), std::ranges::find_if_not(text, accepts));
  text.remove_prefix(taken.size());
  return taken;
}

bool take(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

// Reads the levels of a normalised path. Each function answers nothing when another level is next.
class LevelReader {
 public:
  explicit LevelReader(std::string_view normalized) : rest_(normalized) {}

  // Cutting such a value short could make it name another device.
  bool metOversizedValue() const { return oversized_; }

  std::optional<std::string> deviceName() {
    if (!take(rest_, " device:")) return std::nullopt;
    const std::string_view name = takeWhile(rest_, [](char c) { return c != ' '; });
    oversized_ |= name.size() > MAX_DEVICE_NAME_LENGTH;
    return std::string(name);
  }

  std::optional<uint32_t> number(std::string_view key) {
    std::string_view rest = rest_;
    if (!take(rest, " ") || !take(rest, key) || !take(rest, ":")) return std::nullopt;
    const std::string_view digits = takeWhile(rest, isDigit);
    if (digits.empty()) return std::nullopt;
    rest_ = rest;
    uint32_t value = 0;
    oversized_ |=
        std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc();
    return value;
  }

 private:
  std::string_view rest_;
  bool oversized_ = false;
};

ObjectPath readForm(LevelReader& reader) {
  const std::optional<std::string> name = reader.deviceName();
  if (!name) return {};
  const uint32_t hwType = hwTypeFromName(*name);

  if (const auto article = reader.number("article")) {
    const auto serial = reader.number("serial");
    if (!serial) return {};
    return PathBySerial{hwType, *name, *article, *serial};
  }

  const auto hwIndex = reader.number("hwindex");
  if (!hwIndex) return {};
  PathByPosition path;
  path.levels.push_back({hwType, *name, *hwIndex});
  if (const auto remoteName = reader.deviceName()) {
    const auto remoteIndex = reader.number("hwindex");
    if (!remoteIndex) return {};
    path.levels.push_back({hwTypeFromName(*remoteName), *remoteName, *remoteIndex});
  }
  path.hwChannel = reader.number("hwchannel").value_or(NO_CHANNEL);
  return path;
}

std::string deviceLevel(const s_canio_channel& record) {
  return stringPrintf("/device:%s/hwindex:%d",
                      hwTypeDisplayName(record.hwType, record.cardName.c_str()), record.hwIndex);
}

}  // namespace

std::string buildDevicePath(const s_canio_channel& record, bool remote) {
  if (!remote) return deviceLevel(record);
  if (record.parentChannelIndex == NO_CHANNEL) return {};
  return deviceLevel(channelList().at(record.parentChannelIndex)) + deviceLevel(record);
}

std::string buildChannelPath(const s_canio_channel& record, bool remote) {
  const std::string device = buildDevicePath(record, remote);
  return device.empty() ? device : device + stringPrintf("/hwchannel:%d", record.hwChannel);
}

std::string normalizeObjectPath(std::string_view path) {
  std::string normalized;
  while (!path.empty()) {
    const std::string_view separator =
        takeWhile(path, [](char c) { return c == '/' || isSpace(c); });
    const std::string_view key = takeWhile(path, isLetter);
    if (separator.find('/') == std::string_view::npos || !take(path, ":")) return {};

    takeWhile(path, isSpace);
    std::string_view value = takeWhile(path, [](char c) { return c != '/' && isPrintable(c); });
    if (value.empty() || !(isLetter(value.front()) || isDigit(value.front()))) return {};
    value = value.substr(0, value.find_last_not_of(' ') + 1);

    normalized += ' ' + toLowerCase(key) + ':' + normalizedName(value);
  }
  return normalized;
}

ObjectPath parseObjectPath(std::string_view path) {
  const std::string normalized = normalizeObjectPath(path);
  LevelReader reader(normalized);
  const ObjectPath parsed = readForm(reader);
  return reader.metOversizedValue() ? ObjectPath() : parsed;
}
