#include "core/hardware_types.h"

#include <array>

#include "core/text.h"
#include "kqzapi/types.h"

namespace {

// Type 57 is "KQ057-Interface". A name must not end in a digit: registry keys append an index.
constexpr auto HW_TYPE_NAMES = [] {
  constexpr auto PATTERN = std::to_array("KQ000-Interface");
  std::array<std::array<char, PATTERN.size()>, LAST_HW_TYPE + 1> names{};
  for (uint32_t hwType = 1; hwType <= LAST_HW_TYPE; ++hwType) {
    names[hwType] = PATTERN;
    names[hwType][2] = static_cast<char>('0' + hwType / 100);
    names[hwType][3] = static_cast<char>('0' + hwType / 10 % 10);
    names[hwType][4] = static_cast<char>('0' + hwType % 10);
  }
  return names;
}();

}  // namespace

const char* hwTypeTableName(uint32_t hwType) {
  return hwType != HW_TYPE_NONE && hwType <= LAST_HW_TYPE ? HW_TYPE_NAMES[hwType].data() : nullptr;
}

const char* hwTypeDisplayName(uint32_t hwType, const char* fallback) {
  if (hwType == QZ_HW_TYPE_VIRTUAL) return "vAVEz";
  const char* name = hwTypeTableName(hwType);
  return name != nullptr ? name : fallback;
}

uint32_t hwTypeFromName(std::string_view name) {
  for (uint32_t hwType = 1; hwType <= LAST_HW_TYPE; ++hwType) {
    if (normalizedName(hwTypeDisplayName(hwType, "")) == name) return hwType;
  }
  return HW_TYPE_NONE;
}
