// IEEE 802.11p radios, reached through a port or directly.
#include "kqzapi/w11p.h"

#include <cstring>

#include "buses/common/direct_access.h"
#include "core/export_frame.h"
#include "ports/receive/record_reader.h"

namespace {

constexpr uint32_t W11P_IOCTL_SET_CONFIG = 0xF1002404;
constexpr uint32_t W11P_IOCTL_TRANSMIT = 0xF1002408;
constexpr uint32_t W11P_IOCTL_REQUEST_TEMP = 0xF100240C;
constexpr uint32_t W11P_IOCTL_GET_CONFIG = 0xF1002414;
constexpr uint32_t W11P_IOCTL_UNLOCK_TRANSMISSION = 0xF1002420;

// Sent up to the end of the payload.
struct W11pTransmitRequest {
  uint32_t parameter;
  uint32_t reserved;
  s_qz_w11p_message message;
};
static_assert(offsetof(W11pTransmitRequest, message.payload) == 24);

// Passes a known channel, with a ready port or with none.
QZstatus checkTarget(uint32_t portHandle, uint64_t channelIndex) {
  if (portHandle != QZ_INVALID_PORT_HANDLE && !ioPortIsReady(portHandle))
    return QZ_ERR_INVALID_PORT;
  return isKnownChannel(channelIndex) ? QZ_SUCCESS : QZ_ERR_INVALID_CHAN_INDEX;
}

QZstatus w11pGetConfig(uint32_t portHandle, uint64_t channelIndex, s_qz_w11p_config* config) {
  if (config == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (const QZstatus status = checkTarget(portHandle, channelIndex); status != QZ_SUCCESS)
    return status;
  *config = {};  // What the caller finds after a failed request.
  return sendToPortOrChannel(portHandle, channelIndex, fetching(W11P_IOCTL_GET_CONFIG, *config));
}

QZstatus w11pSetConfig(uint32_t portHandle, uint64_t channelIndex, const s_qz_w11p_config* config) {
  if (config == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (const QZstatus status = checkTarget(portHandle, channelIndex); status != QZ_SUCCESS)
    return status;
  s_qz_w11p_config block = *config;
  return sendToPortOrChannel(portHandle, channelIndex, exchanging(W11P_IOCTL_SET_CONFIG, block));
}

QZstatus w11pRequestTemp(uint32_t portHandle, uint64_t channelIndex) {
  if (const QZstatus status = checkTarget(portHandle, channelIndex); status != QZ_SUCCESS)
    return status;
  return sendToPortOrChannel(portHandle, channelIndex, {W11P_IOCTL_REQUEST_TEMP});
}

QZstatus w11pTransmit(uint32_t portHandle, uint64_t channelIndex, uint32_t parameter,
                      const s_qz_w11p_message* message) {
  if (!ioPortIsReady(portHandle)) return QZ_ERR_INVALID_PORT;
  if (!isKnownChannel(channelIndex)) return QZ_ERR_INVALID_CHAN_INDEX;
  if (message == nullptr || message->payloadLength > QZ_W11P_MAX_PAYLOAD_LENGTH)
    return QZ_ERR_WRONG_PARAMETER;

  const size_t messageSize = offsetof(s_qz_w11p_message, payload) + message->payloadLength;
  W11pTransmitRequest request{};
  request.parameter = parameter;
  std::memcpy(&request.message, message, messageSize);
  const std::span block =
      writableBytesOf(request).first(offsetof(W11pTransmitRequest, message) + messageSize);
  return canIoPortIoctl(portHandle, channelIndex, {W11P_IOCTL_TRANSMIT, block, block});
}

QZstatus w11pUnlockTransmission(uint32_t portHandle) {
  const KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  return canIoPortIoctl(portHandle, port->channelMask(), {W11P_IOCTL_UNLOCK_TRANSMISSION});
}

QZstatus w11pReceive(uint32_t portHandle, s_qz_w11p_event* event) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  return receiveRecord("w11pReceive", portHandle, writableBytesOf(*event));
}

}  // namespace

QZstatus qzW11pGetConfig(uint32_t portHandle, uint64_t channelIndex, s_qz_w11p_config* config) {
  const ApiLock lock;
  const QZstatus status = callGuarded(w11pGetConfig, portHandle, channelIndex, config);
  TRACE(DEVIO, "qzW11pGetConfig, qzW11pGetConfig result %x\n", status);
  return status;
}

QZstatus qzW11pSetConfig(uint32_t portHandle, uint64_t channelIndex,
                         const s_qz_w11p_config* config) {
  const ApiLock lock;
  const QZstatus status = callGuarded(w11pSetConfig, portHandle, channelIndex, config);
  TRACE(DEVIO, "qzW11pSetConfig, w11pSetConfig result %x\n", status);
  return status;
}

QZstatus qzW11pRequestTemp(uint32_t portHandle, uint64_t channelIndex) {
  const ApiLock lock;
  const QZstatus status = callGuarded(w11pRequestTemp, portHandle, channelIndex);
  TRACE(DEVIO, "qzW11pRequestTemp, w11pRequestTemp result %x\n", status);
  return status;
}

QZstatus qzW11pTransmit(uint32_t portHandle, uint64_t channelIndex, uint32_t parameter,
                        const s_qz_w11p_message* message) {
  const ApiLock lock;
  const QZstatus status = callGuarded(w11pTransmit, portHandle, channelIndex, parameter, message);
  TRACE(DEVIO, "qzW11pTransmit, w11pTransmit result %x\n", status);
  return status;
}

QZstatus qzW11pUnlockTransmission(uint32_t portHandle) {
  const ApiLock lock;
  const QZstatus status = callGuarded(w11pUnlockTransmission, portHandle);
  TRACE(DEVIO, "qzW11pUnlockTransmission, qzW11pUnlockTransmission result %x\n", status);
  return status;
}

QZstatus qzW11pReceive(uint32_t portHandle, s_qz_w11p_event* event) {
  const ApiLock lock;
  const QZstatus status = callGuarded(w11pReceive, portHandle, event);
  TRACE(DEVIO, "qzW11pReceive, w11pReceive result %x\n", status);
  return status;
}
