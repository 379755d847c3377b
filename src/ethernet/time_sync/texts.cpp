// The values of time synchronisation as text. None of this needs the API lock.
#include <algorithm>
#include <span>
#include <string>

#include "core/export_frame.h"
#include "core/hardware_types.h"
#include "core/lookup_table.h"
#include "core/text.h"
#include "ethernet/time_sync/time_sources.h"
#include "kqzapi/time_sync.h"

namespace {

using NamedValue = TableRow<uint32_t, const char*>;

constexpr const char* UNKNOWN = "Unknown";
constexpr const char* PERFORMANCE_COUNTER = "Performance Counter";

constexpr NamedValue CONFIG_FAULTS[] = {
    {QZ_TS_CONFIG_ERROR, "Configuration error"},
    {QZ_TS_CONFIG_FALLBACK, "Fallback configuration active"},
    {QZ_TS_CONFIG_NO_IEEE1588, "IEEE1588 sync not supported"},
    {QZ_TS_CONFIG_NO_SOFTWARE_SYNC, "Software sync not supported"},
};

constexpr NamedValue TIME_SCALES[] = {
    {QZ_TS_SCALE_UNDEFINED, "Undefined"},
    {QZ_TS_SCALE_UTC, "UTC"},
    {QZ_TS_SCALE_TAI, "TAI"},
    {QZ_TS_SCALE_PERFORMANCE_COUNTER, PERFORMANCE_COUNTER},
    {QZ_TS_SCALE_ARBITRARY, "Arbitrary"},
    {QZ_TS_SCALE_RTC, "RTC"},
};

constexpr NamedValue PROTOCOLS[] = {
    {QZ_TS_PROTOCOL_HARDWARE, "Hardware"}, {QZ_TS_PROTOCOL_PPS, "PPS"},
    {QZ_TS_PROTOCOL_SOFTWARE, "Software"}, {QZ_TS_PROTOCOL_GNSS, "GNSS"},
    {QZ_TS_PROTOCOL_IEEE1588, "IEEE1588"}, {QZ_TS_PROTOCOL_LEGACY, "Legacy"},
};

// The codes run from 0x20 to 0x31 without a gap. Codes outside, such as 0x1F or 0x32, are shown as
// unknown.
constexpr NamedValue CLOCK_ACCURACIES[] = {
    {0x20, "25ns"},  {0x21, "100ns"}, {0x22, "250ns"},     {0x23, "1us"},   {0x24, "2.5us"},
    {0x25, "10us"},  {0x26, "25us"},  {0x27, "100us"},     {0x28, "250us"}, {0x29, "1ms"},
    {0x2A, "2.5ms"}, {0x2B, "10ms"},  {0x2C, "25ms"},      {0x2D, "100ms"}, {0x2E, "250ms"},
    {0x2F, "1s"},    {0x30, "10s"},   {0x31, "Above 10s"},
};

// Names follow the order of the table, not that of the bits: the hardware and GNSS protocols
// together give "Hardware, GNSS". Bits without a row are passed over, so the text is empty if none
// is known.
std::string namesOfBits(uint32_t bits, std::span<const NamedValue> names) {
  std::string text;
  for (const auto& [bit, name] : names) {
    if ((bits & bit) != 0) text.append(text.empty() ? "" : ", ").append(name);
  }
  return text;
}

// The separator is left out while the text is empty, so it stands only between bytes: 0x00, 0x1B
// and 0x21 begin the text as "00::1b::21".
std::string eui64Text(const uint8_t (&address)[8]) {
  std::string text;
  for (const uint8_t byte : address) text += stringPrintf("%s%02x", text.empty() ? "" : "::", byte);
  return text;
}

// Begins with a space because callers append it directly to their own text.
std::string subHardwareText(uint32_t subHwType, uint32_t clockId) {
  return stringPrintf(" subHwType:%s clockId:%d", hwTypeDisplayName(subHwType, UNKNOWN), clockId);
}

std::string subDeviceText(const TsClockUuid& clockId) {
  const auto& id = clockId.id.subDevice;
  // A hardware type beyond the last known one makes the whole text empty, whereas pcGuidText()
  // leaves out only the hardware part.
  if (id.subHwType > LAST_HW_TYPE) return {};
  return stringPrintf("article:%06d serial:%06d", id.articleNumber, id.serialNumber) +
         subHardwareText(id.subHwType, id.clockId);
}

std::string pcGuidText(const TsClockUuid& clockId) {
  const auto& id = clockId.id.pcGuid;
  // A GUID of nothing but zeroes names no PC and is shown as the performance counter.
  if (std::ranges::all_of(id.guid, [](uint8_t byte) { return byte == 0; }))
    return PERFORMANCE_COUNTER;
  std::string text = "PC GUID:";
  for (const uint8_t byte : id.guid) text += stringPrintf("%02X ", byte);
  if (id.subHwType <= LAST_HW_TYPE) text += subHardwareText(id.subHwType, id.clockId);
  return text;
}

// The format decides which member of the id is meaningful, so each case may read only the member
// that belongs to it. Both EUI-64 formats share one member, and only the second also uses its port
// number.
std::string clockIdText(const TsClockUuid& clockId) {
  const auto& id = clockId.id;
  switch (clockId.format) {
    case QZ_CLOCK_ID_UNDEFINED:
      return "Undefined";
    case QZ_CLOCK_ID_DEVICE:
      return stringPrintf("article:%06d serial:%06d clockId:%d", id.device.articleNumber,
                          id.device.serialNumber, id.device.clockId);
    case QZ_CLOCK_ID_EUI64:
      return eui64Text(id.eui64.address);
    case QZ_CLOCK_ID_LOCAL_PC:
      return "Local PC";
    case QZ_CLOCK_ID_SUB_DEVICE:
      return subDeviceText(clockId);
    case QZ_CLOCK_ID_PC_GUID:
      return pcGuidText(clockId);
    case QZ_CLOCK_ID_PERFORMANCE_COUNTER:
      return PERFORMANCE_COUNTER;
    case QZ_CLOCK_ID_EXTERNAL:
      return "External";
    case QZ_CLOCK_ID_EUI64_PORT:
      // Port 1 adds "-1" to the text of the address.
      return eui64Text(id.eui64.address) + stringPrintf("-%u", id.eui64.portNumber);
    default:
      return stringPrintf("Unknown UUID format %d", clockId.format);
  }
}

// Builds the text inside the exception barrier.
template <typename Build>
QZstatus writeText(char* buffer, uint32_t size, Build build) {
  // A size of 0 asks for no text and succeeds even with a null buffer. Null is an error only
  // together with a size that promises room.
  if (size == 0) return QZ_SUCCESS;
  if (buffer == nullptr) return QZ_ERR_WRONG_PARAMETER;
  // Building a text can allocate and so throw, which is why build() is called in here and not by
  // the exports. The result of copyText() is not passed on to the caller.
  return callGuarded([&] {
    copyText({buffer, size}, build());
    return QZ_SUCCESS;
  });
}

}  // namespace

QZstatus qzTsGetClkCfgStatString(uint32_t configStatus, char* buffer, uint32_t size) {
  return writeText(buffer, size, [&] {
    // Any value other than QZ_TS_CONFIG_OK is read as a set of bits. If no table row matches,
    // nothing follows the arrow.
    return configStatus == QZ_TS_CONFIG_OK
               ? "Cfg. OK"
               : "Cfg. not OK -> " + namesOfBits(configStatus, CONFIG_FAULTS);
  });
}

QZstatus qzTsGetClockIdString(const TsClockUuid* clockId, char* buffer, uint32_t size) {
  // Checked ahead of the buffer, so a null id is an error even with a size of 0.
  if (clockId == nullptr) return QZ_ERR_WRONG_PARAMETER;
  return writeText(buffer, size, [&] { return clockIdText(*clockId); });
}

QZstatus qzTsGetTimeScaleString(uint32_t timeScale, char* buffer, uint32_t size) {
  return writeText(buffer, size, [&] { return lookUp(TIME_SCALES, timeScale, UNKNOWN); });
}

QZstatus qzTsGetProtocolString(uint32_t protocols, char* buffer, uint32_t size) {
  return writeText(buffer, size, [&] {
    // Zero needs a text of its own, since namesOfBits() would return an empty one.
    return protocols == 0 ? "No active protocol(s)" : namesOfBits(protocols, PROTOCOLS);
  });
}

QZstatus qzTsGetMasterTimeSourceString(int32_t timeSource, char* buffer, uint32_t size) {
  return writeText(buffer, size, [&] {
    // Negative values are kept apart from codes that the table lacks: -1 gives "Unspecified", an
    // unlisted positive code "Unknown".
    return timeSource < 0 ? "Unspecified" : lookUp(PTP_TIME_SOURCES, timeSource, UNKNOWN);
  });
}

QZstatus qzTsGetPtpClkAccuracyString(uint32_t clockAccuracy, char* buffer, uint32_t size) {
  return writeText(buffer, size, [&] { return lookUp(CLOCK_ACCURACIES, clockAccuracy, UNKNOWN); });
}
