// A LIN channel's role and baud rate, and the transceiver's high-speed mode that goes with it.
#include <optional>

#include "buses/lin/first_failure.h"
#include "buses/lin/protocol.h"
#include "buses/lin/senders.h"
#include "core/lookup_table.h"
#include "core/transceivers.h"
#include "ports/channel_port/can_io_port.h"

namespace {

bool isValid(const s_qz_lin_channel_params& params) {
  if (!isOneOf(params.version, {1U, 2U, 3U})) {
    TRACE(LIN_BASIC, "qzLinSetChannelParams, invalid LINVersion:%u\n", params.version);
    return false;
  }
  if (!isOneOf(params.busMode, {QZ_LIN_BUS_MODE_MASTER, QZ_LIN_BUS_MODE_SLAVE})) {
    TRACE(LIN_BASIC, "qzLinSetChannelParams, invalid busmode mode: %u\n", params.busMode);
    return false;
  }
  if (params.baudRate < QZ_LIN_MIN_BAUD_RATE || params.baudRate > QZ_LIN_MAX_BAUD_RATE) {
    TRACE(LIN_BASIC, "qzLinSetChannelParams, invalid LIN baudrate:%d\n", params.baudRate);
    return false;
  }
  return true;
}

uint8_t modeFlagsOf(const s_qz_lin_channel_params& params) {
  constexpr uint8_t ALWAYS = 0x18;
  constexpr uint8_t MASTER = 0x03;
  constexpr uint8_t FROM_VERSION_2 = 0x04;
  return static_cast<uint8_t>(ALWAYS | (params.busMode == QZ_LIN_BUS_MODE_MASTER ? MASTER : 0) |
                              (params.version >= 2 ? FROM_VERSION_2 : 0));
}

bool isHighSpeed(uint32_t baudRate) { return baudRate > QZ_LIN_MAX_NORMAL_BAUD_RATE; }

QZstatus linCheckForHiSpeed(uint32_t channelIndex) {
  if (!linContextOf(channelIndex).highSpeedCapable.get()) {
    TRACE(LIN_BASIC, "linCheckForHiSpeed, non QZe Lin\n");
    return QZ_ERR_NOT_SUPPORTED;
  }
  const uint32_t transceiverType = canio_get_channel_hw_field(channelIndex);
  if (transceiverType == 0) {
    TRACE(LIN_BASIC, "linCheckForHiSpeed, transceiver info not available\n");
    return QZ_ERR_NOT_SUPPORTED;
  }

  // A transceiver that is newer than our table is trusted.
  const TransceiverCaps* caps = findTransceiverCaps(transceiverType);
  if (caps == nullptr) return QZ_SUCCESS;
  const TransceiverElectricalData* data = caps->electricalData;
  if (data != nullptr && (data->flags & TransceiverElectricalData::LIN_HIGH_SPEED) != 0)
    return QZ_SUCCESS;
  TRACE(LIN_BASIC, "linCheckForHiSpeed, transceiver (0x%x) not highspeed capable\n",
        transceiverType);
  return QZ_ERR_NOT_SUPPORTED;
}

uint32_t linCalcBaudFactor(uint32_t baudRate, uint32_t channelIndex) {
  const uint32_t base = linContextOf(channelIndex).firmwareBaudBase;
  TRACE(LIN_BASIC, "Baudrate: %d, Baudfactor_firmware: %d, Baudfactor: %d\n", baudRate, base,
        base / baudRate);
  return base / baudRate;
}

QZstatus sendStaticParameters(const KCanIoPort& port, uint32_t index,
                              const s_qz_lin_channel_params& params) {
  const uint64_t selector = port.indexToSelector(index);
  const auto baudFactor = static_cast<uint16_t>(linCalcBaudFactor(params.baudRate, index));
  const QZstatus status =
      linSend(port.getPortHandle(), selector,
              LinStaticParameters{.modeFlags = modeFlagsOf(params), .baudFactor = baudFactor});
  TRACE(LIN_BASIC,
        "qzLinSetChannelParams, LINSetparams (kcanTransmit): statPar PH: '%d', CM '0x%" PRIx64
        "', status: %d\n",
        port.getPortHandle(), selector, status);
  return status;
}

// `switchTo` carries over: after one channel has been switched off, so are all later ones.
QZstatus adjustSpeedMode(uint32_t portHandle, uint32_t index, uint32_t baudRate,
                         std::optional<bool>& switchTo) {
  const bool highSpeed = isHighSpeed(baudRate);
  if (highSpeed) {
    if (const QZstatus status = linBaudRateChange(portHandle, index, baudRate);
        status != QZ_SUCCESS) {
      TRACE(LIN_BASIC, "qzLinSetChannelParams, error from linBaudRateChange stat:%d\n", status);
      return status;
    }
  }
  const bool wasRequested = std::exchange(linContextOf(index).highSpeedRequested, highSpeed);
  if (highSpeed || wasRequested) switchTo = highSpeed;
  if (!switchTo.has_value()) return QZ_SUCCESS;

  const QZstatus status = linSetTrxFlashMode(portHandle, index, *switchTo);
  if (status != QZ_SUCCESS) {
    TRACE(LIN_BASIC, "qzLinSetChannelParams, error from linSetTrxFlashMode on:%u stat:%d\n",
          *switchTo ? 1U : 0U, status);
  }
  return status;
}

QZstatus linCoreSetChannelParams(uint32_t portHandle, uint64_t selector,
                                 s_qz_lin_channel_params params) {
  if (!isValid(params)) return QZ_ERR_WRONG_PARAMETER;
  KCanIoPort* port = canIoPortGet(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  const KCanIoPortIterator selected = port->select(selector);

  if (isHighSpeed(params.baudRate)) {
    for (const auto [index, channel] : selected) {
      if (const QZstatus status = linCheckForHiSpeed(index); status != QZ_SUCCESS) {
        TRACE(LIN_BASIC, "qzLinSetChannelParams, error from linCheckForHiSpeed\n");
        return status;
      }
    }
  }
  TRACE(LIN_BASIC, "qzLinSetChannelParams, set LIN baudrate:%d flags: 0x%x\n", params.baudRate,
        modeFlagsOf(params));

  FirstFailure result;
  std::optional<bool> switchTo;
  for (const auto [index, channel] : selected) {
    result.note(sendStaticParameters(*port, index, params));
    const QZstatus status = adjustSpeedMode(portHandle, index, params.baudRate, switchTo);
    if (status != QZ_SUCCESS) return result.note(status);
  }

  constexpr uint64_t ALL_IDS = ~uint64_t{0};
  if (const QZstatus status = qzLinSetfilter(portHandle, selector, ALL_IDS); status != QZ_SUCCESS) {
    TRACE(LIN_BASIC, "qzLinSetChannelParams, open Filter for all stuff, status: %d\n", status);
    return result.note(status);
  }

  for (const auto [index, channel] : selected) {
    TRACE(LIN_BASIC, "qzLinSetChannelParams, save busmode (%s) for channel: %d\n",
          params.busMode == QZ_LIN_BUS_MODE_SLAVE ? "SLAVE" : "MASTER", index);
    linContextOf(index).busMode = params.busMode;
  }
  return result.status();
}

}  // namespace

QZstatus qzLinSetChannelParams(uint32_t portHandle, uint64_t selector,
                               const s_qz_lin_channel_params* params) {
  if (portHandle >= PORT_COUNT) {
    TRACE(LIN_BASIC, "qzLinSetChannelParams, invalid PortHandle:%d\n", portHandle);
    return QZ_ERR_INVALID_PORT;
  }
  if (params == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(linCoreSetChannelParams, portHandle, selector, *params);
}
