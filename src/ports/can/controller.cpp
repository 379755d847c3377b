// The modes of a CAN controller and its transceiver.
#include <optional>

#include "core/export_frame.h"
#include "core/lookup_table.h"
#include "core/settings.h"
#include "kqzapi/can.h"
#include "ports/channel_port/senders.h"

namespace {

constexpr uint32_t CANIO_IOCTL_FLUSH_TX_QUEUE = 0x80002078;

// The drivers number their output modes in their own way.
constexpr uint32_t DRIVER_OUTPUT_NORMAL = 0;
constexpr uint32_t DRIVER_OUTPUT_SILENT = 1;
constexpr uint32_t DRIVER_OUTPUT_TX_OFF = 2;

constexpr TableRow<uint32_t, const char*> OUTPUT_MODE_NAMES[] = {
    {QZ_CAN_OUTPUT_SILENT, "Silent"},
    {QZ_CAN_OUTPUT_NORMAL, "Normal"},
    {QZ_CAN_OUTPUT_TX_OFF, "TxOff"},
    {QZ_CAN_OUTPUT_SJA_SILENT, "SjaSilent"},
};

const char* onOrOff(uint32_t value) { return value != 0 ? "On" : "Off"; }
const char* suppressOrAllow(uint8_t value) { return value != 0 ? "suppress" : "allow"; }

QZstatus kcanSetChannelMode(uint32_t portHandle, uint64_t selector, uint32_t tx, uint32_t txrq) {
  return forSelectedChannels(canIoPortGet(portHandle), selector, [&](PortChannel& channel) {
    channel.txAckMode = tx;
    channel.txRqMode = txrq;
    return canio_set_channel_mode(channel.handle, tx, txrq);
  });
}

std::optional<uint32_t> driverOutputMode(const PortChannel& channel, uint32_t mode) {
  const bool canSwitchOff = canSwitchTransmitOff(channel);
  switch (mode) {
    case QZ_CAN_OUTPUT_SILENT:
      return canSwitchOff && librarySettings().defaultSilentMode == SilentMode::transmitOff
                 ? DRIVER_OUTPUT_TX_OFF
                 : DRIVER_OUTPUT_SILENT;
    case QZ_CAN_OUTPUT_TX_OFF:
      return canSwitchOff ? std::optional(DRIVER_OUTPUT_TX_OFF) : std::nullopt;
    case QZ_CAN_OUTPUT_SJA_SILENT:
      return DRIVER_OUTPUT_SILENT;
    default:
      return DRIVER_OUTPUT_NORMAL;
  }
}

QZstatus kcanSetChannelOutput(uint32_t portHandle, uint64_t selector, uint32_t mode) {
  return forSelectedChannels(canIoPortGet(portHandle), selector, [&](const PortChannel& channel) {
    const std::optional<uint32_t> driverMode = driverOutputMode(channel, mode);
    return driverMode ? canio_set_output_mode(channel.handle, *driverMode) : QZ_ERR_WRONG_PARAMETER;
  });
}

QZstatus kcanSetChannelTransceiver(uint32_t portHandle, uint64_t selector, uint32_t type,
                                   uint32_t lineMode, uint32_t parameter) {
  return forSelectedChannels(canIoPortGet(portHandle), selector, [&](const PortChannel& channel) {
    return canio_set_transceiver_mode(channel.handle, type, lineMode, parameter);
  });
}

QZstatus kcanSetReceiveMode(uint32_t portHandle, uint8_t errorFrame, uint8_t chipState) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  return forSelectedChannels(port, port->channelMask(), [&](const PortChannel& channel) {
    return channel.present ? canio_set_receive_mode(channel.handle, errorFrame, chipState)
                           : QZ_SUCCESS;
  });
}

QZstatus kcanRequestChipState(uint32_t portHandle, uint64_t selector) {
  return forSelectedChannels(
      canIoPortGetReady(portHandle), selector,
      [](const PortChannel& channel) { return canio_request_chip_state(channel.handle); });
}

QZstatus kcanFlushTransmitQueue(uint32_t portHandle, uint64_t selector) {
  return ignoreNotImplemented(canIoPortIoctl(portHandle, selector, {CANIO_IOCTL_FLUSH_TX_QUEUE}));
}

}  // namespace

QZstatus qzCanSetChannelMode(uint32_t portHandle, uint64_t selector, uint32_t tx, uint32_t txrq) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanSetChannelMode, portHandle, selector, tx, txrq);
  TRACE(QZ_INIT,
        "qzapi: qzCanSetChannelMode, PH: %d, CM: 0x%" PRIx64 ", tx: %s, txrq: %s, stat: %d\n",
        portHandle, selector, onOrOff(tx), onOrOff(txrq), status);
  return status;
}

QZstatus qzCanSetChannelOutput(uint32_t portHandle, uint64_t selector, uint32_t mode) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanSetChannelOutput, portHandle, selector, mode);
  TRACE(QZ_INIT, "qzapi: qzCanSetChannelOutput, PH: %d, CM: 0x%" PRIx64 ", mode: %s, stat: %d\n",
        portHandle, selector, lookUp(OUTPUT_MODE_NAMES, mode, "unknown"), status);
  return status;
}

QZstatus qzCanSetChannelTransceiver(uint32_t portHandle, uint64_t selector, uint32_t type,
                                    uint32_t lineMode, uint32_t parameter) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(kcanSetChannelTransceiver, portHandle, selector, type, lineMode, parameter);
  TRACE(QZ_INIT,
        "qzapi: qzCanSetChannelTransceiver, PH: %d, CM: 0x%" PRIx64
        ", type: %u, lineMode: %u, parameter: %u, stat: %d\n",
        portHandle, selector, type, lineMode, parameter, status);
  return status;
}

QZstatus qzCanSetReceiveMode(uint32_t portHandle, uint8_t errorFrame, uint8_t chipState) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanSetReceiveMode, portHandle, errorFrame, chipState);
  TRACE(QZ_INIT, "qzapi: qzCanSetReceiveMode, PH: %d, errorFrame: %s, chipState: %s, stat: %d\n",
        portHandle, suppressOrAllow(errorFrame), suppressOrAllow(chipState), status);
  return status;
}

QZstatus qzCanRequestChipState(uint32_t portHandle, uint64_t selector) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanRequestChipState, portHandle, selector);
  TRACE(QZ_INIT, "qzapi: qzCanRequestChipState, PH: %d, CM: 0x%" PRIx64 ", stat: %d\n", portHandle,
        selector, status);
  return status;
}

QZstatus qzCanFlushTransmitQueue(uint32_t portHandle, uint64_t selector) {
  TRACE(QZ_INIT, "qzapi: qzCanFlushTransmitQueue, PH: %d, CM: 0x%" PRIx64 "\n", portHandle,
        selector);
  const ApiLock lock;
  return callGuarded(kcanFlushTransmitQueue, portHandle, selector);
}
