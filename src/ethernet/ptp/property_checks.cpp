/*
 * Judges whether raw bytes may be set as a property of a PTP clock or port, by finding the
 * property in a table of rules. A rule gives the exact size of the value and, where the content
 * matters too, a function that reads it. The size is compared before that function runs, so the
 * functions read without checking bounds. A row's size must therefore cover every byte its
 * function reads.
 */
#include "ethernet/ptp/property_checks.h"

#include <algorithm>
#include <cstring>

#include "ethernet/time_sync/time_sources.h"
#include "kqzapi/ptp.h"

namespace {

using Value = std::span<const std::byte>;

struct PropertyRule {
  uint32_t propertyId;
  size_t size;
  bool (*accepts)(Value value) = nullptr;  // Null when any value will do.
};

// The field is copied out because the bytes need not be aligned for it. Both bounds are inclusive:
// with offset 1 and bounds 0 and 254, a second byte of 254 passes and 255 fails.
template <typename Field, size_t offset, Field lowest, Field highest>
bool hasFieldWithin(Value value) {
  Field field{};
  std::memcpy(&field, value.subspan(offset).data(), sizeof field);
  return std::clamp(field, lowest, highest) == field;
}

// The byte is widened without a sign, so 0xFF is looked up as 255 and not as -1.
bool isTimeSource(Value value) {
  return lookUp(PTP_TIME_SOURCES, std::to_integer<int32_t>(value[0]), nullptr) != nullptr;
}

constexpr auto isLogInterval = hasFieldWithin<int8_t, 0, -7, 5>;

constexpr PropertyRule CLOCK_PROPERTIES[] = {
    {0x1001, 24, hasFieldWithin<uint32_t, 0, 0, 65535>},
    {0x1002, 4, hasFieldWithin<uint8_t, 1, 0, 254>},
    {0x1003, 1, isTimeSource},
    {0x1004, 2},
    {0x1009, sizeof(TsClockUuid), hasFieldWithin<uint32_t, 0, 0, QZ_CLOCK_ID_EUI64_PORT>},
    {0x100A, 4, hasFieldWithin<uint32_t, 0, 0, 255>},
};

constexpr PropertyRule PORT_PROPERTIES[] = {
    {0x2001, 8},
    {0x2002, 1, isLogInterval},
    {0x2003, 1, isLogInterval},
    {0x2004, 1, isLogInterval},
    {0x2005, 8},
    {0x2006, 8},
    {0x2007, 8},
};

QZstatus check(std::span<const PropertyRule> rules, uint32_t propertyId, Value value) {
  const auto rule = std::ranges::find(rules, propertyId, &PropertyRule::propertyId);
  if (rule == rules.end()) return QZ_ERR_INVALID_TAG;
  if (value.size() != rule->size) return QZ_ERR_INVALID_SIZE;
  return rule->accepts == nullptr || rule->accepts(value) ? QZ_SUCCESS : QZ_ERR_WRONG_PARAMETER;
}

}  // namespace

// The port property group is refused before the table is searched, so even a listed property is an
// invalid tag there.
QZstatus checkClockProperty(uint32_t propertyId, uint32_t group, Value value) {
  return group != QZ_PTP_PORT_PROPERTY_GROUP ? check(CLOCK_PROPERTIES, propertyId, value)
                                             : QZ_ERR_INVALID_TAG;
}

QZstatus checkPortProperty(uint32_t propertyId, Value value) {
  return check(PORT_PROPERTIES, propertyId, value);
}
