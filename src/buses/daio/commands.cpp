// DAIO outputs and measurement requests: events that go out through the port's transmit queue.
#include <bit>

#include "core/export_frame.h"
#include "kqzapi/daio.h"
#include "ports/can/transmit.h"
#include "ports/channel_port/senders.h"

namespace {

constexpr uint8_t TAG_DAIO_COMMAND = 31;

enum class DaioCommand : uint16_t {
  setDigitalOutput = 0x4001,
  setAnalogOutput = 0x4002,
  setPwmOutput = 0x4010,
  requestMeasurement = 0x8FFF,
};

#pragma pack(push, 1)
struct DaioCommandEvent {
  uint8_t tag = TAG_DAIO_COMMAND;
  uint8_t bytes1[15]{};
  DaioCommand command{};
  uint8_t bytes18[4]{};
  uint8_t digitalMask = 0;
  uint8_t digitalValues = 0;
  uint8_t analogMask = 0;
  uint8_t byte25 = 0;
  uint16_t analogValues[4]{};
  uint32_t pwmFirst = 0;
  uint16_t pwmSecond = 0;
  uint8_t bytes40[8]{};
};
#pragma pack(pop)
static_assert(sizeof(DaioCommandEvent) == sizeof(s_qz_bus_event));

QZstatus transmitCommand(uint32_t portHandle, uint64_t selector, const DaioCommandEvent& event) {
  const ApiLock lock;
  if (const QZstatus status = checkAccessParams(portHandle, selector); status != QZ_SUCCESS)
    return status;
  return callGuarded(kcanTransmitEvent, portHandle, selector, std::bit_cast<s_qz_bus_event>(event));
}

}  // namespace

QZstatus qzDAIORequestMeasurement(uint32_t portHandle, uint64_t selector) {
  constexpr uint8_t MEASURED_LINES = 0x0F;
  TRACE(DAIO, "DAIO request measurement.\n");
  return transmitCommand(portHandle, selector,
                         {.command = DaioCommand::requestMeasurement,
                          .digitalMask = MEASURED_LINES,
                          .analogMask = MEASURED_LINES});
}

QZstatus qzDAIOSetDigitalOutput(uint32_t portHandle, uint64_t selector, uint32_t outputMask,
                                uint32_t values) {
  TRACE(DAIO, "Set digital %x, %x.\n", outputMask, values);
  return transmitCommand(portHandle, selector,
                         {.command = DaioCommand::setDigitalOutput,
                          .digitalMask = static_cast<uint8_t>(outputMask),
                          .digitalValues = static_cast<uint8_t>(values)});
}

QZstatus qzDAIOSetAnalogOutput(uint32_t portHandle, uint64_t selector, uint32_t line0,
                               uint32_t line1, uint32_t line2, uint32_t line3) {
  TRACE(DAIO, "Set analog (%d %d %d %d).\n", line0, line1, line2, line3);
  const uint32_t values[] = {line0, line1, line2, line3};
  DaioCommandEvent event{.command = DaioCommand::setAnalogOutput};
  for (unsigned line = 0; line < std::size(values); ++line) {
    event.analogValues[line] = static_cast<uint16_t>(values[line]);
    if (values[line] != QZ_DAIO_KEEP_OUTPUT) event.analogMask |= static_cast<uint8_t>(1U << line);
  }
  return transmitCommand(portHandle, selector, event);
}

QZstatus qzDAIOSetPWMOutput(uint32_t portHandle, uint64_t selector, uint32_t first,
                            uint32_t second) {
  TRACE(DAIO, "Set pwm %x, %x.\n", first, second);
  return transmitCommand(portHandle, selector,
                         {.command = DaioCommand::setPwmOutput,
                          .pwmFirst = first,
                          .pwmSecond = static_cast<uint16_t>(second)});
}
