#include "config/applications/application_keys.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/lookup_table.h"
#include "core/registry/registry.h"
#include "core/text.h"

namespace {

constexpr TableRow<uint32_t, const char*> BUS_NAMES[] = {
    {QZ_BUS_CAN, "CAN"},       {QZ_BUS_LIN, "LIN"},           {QZ_BUS_FLEXRAY, "FlexRay"},
    {QZ_BUS_STREAM, "Stream"}, {QZ_BUS_MOST, "MOST"},         {QZ_BUS_DAIO, "DAIO"},
    {QZ_BUS_J1708, "J1708"},   {QZ_BUS_KLINE, "K-Line"},      {QZ_BUS_ETHERNET, "Ethernet"},
    {QZ_BUS_AFDX, "AFDX"},     {QZ_BUS_ARINC429, "ARINC429"}, {QZ_BUS_SENT, "SENT"},
    {QZ_BUS_STATUS, "STATUS"}, {QZ_BUS_W11P, "W11P"},         {QZ_BUS_GNSS, "GNSS"},
};

// Up to here a CAN channel's key is just the name and the number.
constexpr uint32_t LAST_SHORT_FORM_CHANNEL = 64;

constexpr size_t MAX_KEY_LENGTH =
    KCanioRegistry::MAX_NAME_LENGTH - std::string_view(R"(Software\\)").size();

bool isDigit(char character) { return character >= '0' && character <= '9'; }

// 0 for what is not a number. One that is too large stays too large.
uint32_t channelNumberIn(std::string_view text) {
  if (text.empty() || !std::ranges::all_of(text, isDigit)) return 0;
  uint32_t number = std::numeric_limits<uint32_t>::max();
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// The last two digits of such a key are read as its channel, so a digit of the name must not be
// one.
std::string shortFormKey(const std::string& name, uint32_t channel) {
  const bool needsZero = !name.empty() && isDigit(name.back()) && channel < 10;
  return name + (needsZero ? "0" : "") + std::to_string(channel);
}

ApplicationChannel splitShortFormKey(std::string_view key) {
  size_t nameLength = key.size();
  while (nameLength > 0 && key.size() - nameLength < 2 && isDigit(key[nameLength - 1]))
    --nameLength;
  return {std::string(key.substr(0, nameLength)), channelNumberIn(key.substr(nameLength)),
          QZ_BUS_CAN};
}

}  // namespace

bool isUsableApplicationName(const char* name) {
  return name != nullptr && std::string_view(name).find_first_of(".\\") == std::string_view::npos;
}

QZstatus kcanBuildApplConfigKey(std::string& key, const char* appName, uint32_t appChannel,
                                uint32_t busType) {
  if (!isUsableApplicationName(appName) || appChannel > LAST_APP_CHANNEL)
    return QZ_ERR_WRONG_PARAMETER;
  if (busType == BUS_TYPE_DEFAULT) busType = QZ_BUS_CAN;
  const char* busName = lookUp(BUS_NAMES, busType, nullptr);
  if (busName == nullptr || busType == QZ_BUS_STATUS) return QZ_ERR_NOT_IMPLEMENTED;

  if (busType == QZ_BUS_CAN && appChannel <= LAST_SHORT_FORM_CHANNEL) {
    key = shortFormKey(appName, appChannel);
  } else {
    key = std::string(appName) + '.' + busName + std::to_string(appChannel);
  }
  return key.size() <= MAX_KEY_LENGTH ? QZ_SUCCESS : QZ_ERR_WRONG_PARAMETER;
}

std::optional<ApplicationChannel> kcanSplitApplConfigKey(std::string_view key) {
  const size_t dot = key.find('.');
  if (dot == std::string_view::npos) return splitShortFormKey(key);

  const std::string rest = toLowerCase(key.substr(dot + 1));
  for (const auto& [busType, name] : BUS_NAMES) {
    const std::string busName = toLowerCase(name);
    if (rest.starts_with(busName)) {
      return ApplicationChannel{std::string(key.substr(0, dot)),
                                channelNumberIn(rest.substr(busName.size())), busType};
    }
  }
  return std::nullopt;
}

bool deleteApplicationKey(const std::string& key) {
  KCanioRegistry registry;
  return registry.selectArea(RegistryArea::software, key.c_str(), "-") &&
         registry.deleteCurrentKeyTree();
}
