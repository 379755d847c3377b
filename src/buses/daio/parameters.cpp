// The configuration of DAIO lines: one parameter record to each channel's device.
#include "core/channels/channel_list.h"
#include "core/export_frame.h"
#include "kqzapi/daio.h"
#include "ports/channel_port/senders.h"

namespace {

constexpr uint32_t DAIO_IOCTL_PARAMETERS = 0x80002108;

enum class DaioSetting : uint32_t {
  analogTrigger = 0x10000016,
  digitalLines = 0x10000022,
  digitalTrigger = 0x10000026,
  analogLines = 0x10000042,
  measurementFrequency = 0x10000082,
};

// Bits of a line's flag word.
constexpr uint32_t LINE_IN_USE = 1;
constexpr uint32_t LINE_OF_FIRST_MASK = 2;
constexpr uint32_t LINE_TRIGGERS = 4;
constexpr uint32_t LINE_OF_THIRD_MASK = 8;

struct DaioParameterRecord {
  uint8_t bytes0[4]{0, 1};
  DaioSetting command{};
  uint32_t word8 = 0;
  uint32_t firstParameter = 0;
  uint32_t secondParameter = 0;
  uint32_t word20 = 0;
  uint32_t digitalLines[8]{};
  uint32_t words56[24]{};
  uint32_t analogLines[4]{};
  uint32_t words168[28]{};
  uint32_t measurementFrequency = 0;
  uint32_t words284[11]{};
};
static_assert(sizeof(DaioParameterRecord) == 328);

void flagLines(std::span<uint32_t> lines, uint32_t lineMask, uint32_t flags) {
  for (unsigned line = 0; line < lines.size(); ++line) {
    if (hasBit(lineMask, line)) lines[line] |= flags;
  }
}

void assignRoles(std::span<uint32_t> lines, uint32_t firstMask, uint32_t secondMask) {
  flagLines(lines, firstMask | secondMask, LINE_IN_USE);
  flagLines(lines, firstMask, LINE_OF_FIRST_MASK);
}

QZstatus canio_daio_request(platform::Handle device, const DaioParameterRecord& record) {
  return sendIgnoringReply(device, DAIO_IOCTL_PARAMETERS, record);
}

QZstatus daioSendCommandToMask(uint32_t portHandle, uint64_t selector,
                               const DaioParameterRecord& record) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  for (const auto [index, channel] : port->select(selector)) {
    if (!channelList().at(index).present) continue;
    if (canio_daio_request(channel.handle, record) != QZ_SUCCESS) return QZ_ERROR;
  }
  return QZ_SUCCESS;
}

// A bad port or selector is answered before the caller's own verdict on its masks.
QZstatus configure(uint32_t portHandle, uint64_t selector, const DaioParameterRecord& record,
                   bool masksAreValid = true) {
  const ApiLock lock;
  if (const QZstatus status = checkAccessParams(portHandle, selector); status != QZ_SUCCESS)
    return status;
  if (!masksAreValid) return QZ_ERR_WRONG_PARAMETER;
  const QZstatus status = callGuarded(daioSendCommandToMask, portHandle, selector, record);
  if (status != QZ_SUCCESS) TRACE(DAIO, "  ...Failure.\n");
  return status;
}

}  // namespace

QZstatus qzDAIOSetAnalogParameters(uint32_t portHandle, uint64_t selector, uint32_t firstMask,
                                   uint32_t secondMask, uint32_t thirdMask) {
  TRACE(DAIO, "Set analog parameters %x, %x, %x.\n", firstMask, secondMask, thirdMask);
  DaioParameterRecord record{.command = DaioSetting::analogLines};
  assignRoles(record.analogLines, firstMask, secondMask);
  flagLines(record.analogLines, thirdMask, LINE_OF_THIRD_MASK);
  return configure(portHandle, selector, record, (firstMask & secondMask) == 0);
}

QZstatus qzDAIOSetDigitalParameters(uint32_t portHandle, uint64_t selector, uint32_t firstMask,
                                    uint32_t secondMask) {
  TRACE(DAIO, "Set digital parameters %x, %x.\n", firstMask, secondMask);
  DaioParameterRecord record{.command = DaioSetting::digitalLines};
  assignRoles(record.digitalLines, firstMask, secondMask);
  // Applications may rely on naming any line but the first in both masks.
  return configure(portHandle, selector, record, !hasBit(firstMask & secondMask, 0));
}

QZstatus qzDAIOSetAnalogTrigger(uint32_t portHandle, uint64_t selector, uint32_t lineMask,
                                uint32_t first, uint32_t second) {
  constexpr uint32_t LINES_WITHOUT_TRIGGER = 0x7;
  TRACE(DAIO, "Set analog trigger %x, %x, %x.\n", lineMask, first, second);
  // The device takes the two values in the other order.
  const DaioParameterRecord record{
      .command = DaioSetting::analogTrigger, .firstParameter = second, .secondParameter = first};
  return configure(portHandle, selector, record, (lineMask & LINES_WITHOUT_TRIGGER) == 0);
}

QZstatus qzDAIOSetDigitalTrigger(uint32_t portHandle, uint64_t selector, uint32_t lineMask) {
  TRACE(DAIO, "Set digital trigger %x.\n", lineMask);
  DaioParameterRecord record{.command = DaioSetting::digitalTrigger, .firstParameter = 1};
  flagLines(record.digitalLines, lineMask, LINE_IN_USE | LINE_OF_FIRST_MASK | LINE_TRIGGERS);
  return configure(portHandle, selector, record);
}

QZstatus qzDAIOSetMeasurementFrequency(uint32_t portHandle, uint64_t selector, uint32_t frequency) {
  TRACE(DAIO, "Set measurement frequency %x.\n", frequency);
  return configure(
      portHandle, selector,
      {.command = DaioSetting::measurementFrequency, .measurementFrequency = frequency});
}
