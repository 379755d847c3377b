#include "buses/lin/protocol.h"

#include "buses/lin/lin_module.h"
#include "ports/can/transmit.h"
#include "ports/channel_port/can_io_port.h"

namespace {

constexpr int ANSWER_TRIES = 200;
constexpr uint32_t ANSWER_WAIT_MS = 5;

void linWaitStatusQueue(platform::Handle event, uint32_t milliseconds) {
  if (platform::waitFor(event, milliseconds) == platform::WaitResult::failed)
    TRACE(LIN_BASIC, "*linWaitStatusQueue: WaitForSingleObjectFailure\n");
}

bool isConfirmation(const LinShortReport& answer) {
  constexpr unsigned OK_BIT = 3;
  const uint8_t subCode = answer.parameters[0];
  if (subCode == static_cast<uint8_t>(LinCommand::LINop_LIeHighSpeed))
    return hasBit(answer.parameters[2], OK_BIT);
  if (subCode != LINsub_BaudRateChange)
    TRACE(LIN_BASIC, "linCheckDatagram, LIansE/unhandled(%#x)\n", subCode);
  return true;
}

// Updates the datagram's channel. False for a refusal.
bool linCheckDatagram(const s_qz_bus_event& datagram) {
  LinChannelContext* channel = canio_get_lin_context(datagram.channelIndex);
  const auto report = reportIn<LinShortReport>(datagram);
  TRACE(LIN_ADVANCED, "linCheckDatagram, CH: %d, opcode: 0x%x, parameter: 0x%x\n",
        datagram.channelIndex, static_cast<unsigned>(report.opcode), report.parameters[0]);

  switch (report.opcode) {
    case LinReport::YesNo:
      return report.parameters[0] != 0;
    case LinReport::LIansE:
      return isConfirmation(report);
    case LinReport::LImodel:
      if (channel != nullptr) {
        const auto model = reportIn<LinModelReport>(datagram);
        channel->firmwareBaudBase = model.firmwareBaudBase;
        channel->hiResTxBaudRateBase = model.hiResTxBaudRateBase;
      }
      return true;
    case LinReport::state:
      if (channel != nullptr) channel->state = LinState{report.parameters[0]};
      return true;
    case LinReport::LIstatus:
    case LinReport::LIFSMerr:
      return true;
    default:
      return false;
  }
}

// The answer is awaited even when the send has failed; without one, the status is QZ_ERROR.
template <PlainBlock Command>
QZstatus sendAndConfirm(uint32_t portHandle, uint32_t channelIndex, const Command& command,
                        bool& confirmed) {
  const KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  const QZstatus status = linSend(portHandle, port->indexToSelector(channelIndex), command);
  confirmed = linProcessUntil(LinReport::LIansE, portHandle, channelIndex);
  return confirmed ? status : QZ_ERROR;
}

}  // namespace

QZstatus linSendBytes(uint32_t portHandle, uint64_t selector, std::span<const std::byte> command) {
  s_qz_bus_event datagram{};
  datagram.tag = LIN_TAG_TO_DEVICE;
  std::memcpy(datagram.tagData.raw, command.data(), command.size());
  return kcanTransmitEvent(portHandle, selector, datagram);
}

bool linProcessUntil(LinReport opcode, uint32_t portHandle, uint32_t channelIndex) {
  LinReceiver* receiver = linRunningReceiver(portHandle);
  if (receiver == nullptr || receiver->hasEnded()) return false;

  LinQueue& answers = receiver->statusQueue();
  for (int attempt = 0; attempt < ANSWER_TRIES; ++attempt) {
    linWaitStatusQueue(answers.event.get(), ANSWER_WAIT_MS);
    s_qz_bus_event answer;
    if (!linQueueRead(answers, answer)) continue;
    if (!linCheckDatagram(answer)) return false;
    if (opcodeOf(answer) == opcode && answer.channelIndex == channelIndex) return true;
  }
  return false;
}

QZstatus linSendOpcode(LinCommand opcode, uint32_t portHandle, uint32_t channelIndex,
                       LinState expectedState) {
  const KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  const QZstatus status =
      linSend(portHandle, port->indexToSelector(channelIndex), LinShortCommand{opcode});
  if (status != QZ_SUCCESS) return status;

  const bool answered = linProcessUntil(LinReport::state, portHandle, channelIndex);
  return answered && linContextOf(channelIndex).state == expectedState ? QZ_SUCCESS : QZ_ERROR;
}

QZstatus linSetTrxFlashMode(uint32_t portHandle, uint32_t channelIndex, bool on) {
  const LinShortCommand command{LinCommand::LINop_LIeHighSpeed, {static_cast<uint8_t>(on)}};
  bool confirmed = false;
  const QZstatus status = sendAndConfirm(portHandle, channelIndex, command, confirmed);
  if (confirmed) linContextOf(channelIndex).trxHighSpeedOn = on;
  return status;
}

QZstatus linBaudRateChange(uint32_t portHandle, uint32_t channelIndex, uint32_t baudRate) {
  const uint64_t base = linContextOf(channelIndex).hiResTxBaudRateBase;
  const auto nearestFactor = static_cast<uint32_t>((base + baudRate / 2) / baudRate);
  bool confirmed = false;
  return sendAndConfirm(portHandle, channelIndex,
                        LinBaudRateChange{.hiResBaudFactor = nearestFactor}, confirmed);
}
