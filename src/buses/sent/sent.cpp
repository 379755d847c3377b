// SENT. A request goes to one channel, to which the port has init access.
#include "kqzapi/sent.h"

#include <algorithm>
#include <array>

#include "core/export_frame.h"
#include "ports/channel_port/senders.h"
#include "ports/receive/receive.h"

namespace {

constexpr uint32_t SENT_IOCTL_SET_CONFIG = 0xA0003804;
constexpr uint32_t SENT_IOCTL_TRANSMIT = 0xA0003808;
constexpr uint32_t SENT_IOCTL_FLUSH_TX_QUEUE = 0xA000380C;
constexpr uint32_t SENT_IOCTL_SET_MODE = 0xA0003810;
constexpr uint32_t SENT_IOCTL_SET_SUPPLY_VOLTAGE = 0xA0003814;

struct SentConfigRequest {
  uint32_t parameter;
  uint32_t config[10];
};
static_assert(sizeof(SentConfigRequest) == 44);

// Sent up to its last message.
struct SentTransmitRequest {
  uint32_t count;
  uint32_t entrySize;
  s_qz_sent_message entries[QZ_SENT_MAX_MESSAGES];
};
static_assert(sizeof(SentTransmitRequest) == 7176);

// Comes before the checks of a request's own arguments.
QZstatus checkPort(uint32_t portHandle) {
  const KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  return port->accessType() == PortAccessType::index ? QZ_SUCCESS : QZ_ERR_INVALID_PORT_ACCESS_TYPE;
}

// Comes after them, and implies `checkPort`. QZ_ALL_CHANNELS is no channel with init access.
QZstatus checkChannel(uint32_t portHandle, uint64_t channelIndex) {
  if (const QZstatus status = checkPort(portHandle); status != QZ_SUCCESS) return status;
  KCanIoPort& port = *canIoPortGetReady(portHandle);
  if (const QZstatus status = port.checkSelector(channelIndex); status != QZ_SUCCESS) return status;
  return port.channel(static_cast<uint32_t>(channelIndex)).initAccess ? QZ_SUCCESS
                                                                      : QZ_ERR_INIT_ACCESS_MISSING;
}

template <PlainBlock Block>
QZstatus sendToChannel(uint32_t portHandle, uint64_t channelIndex, uint32_t code,
                       const Block& block) {
  if (const QZstatus status = checkChannel(portHandle, channelIndex); status != QZ_SUCCESS)
    return status;
  return canIoPortChannelIoctl(portHandle, static_cast<uint32_t>(channelIndex),
                               sending(code, block));
}

QZstatus sentCheckReservedFields(const s_qz_sent_config& config) {
  return config.reserved[0] == 0 && config.reserved[1] == 0 ? QZ_SUCCESS
                                                            : QZ_ERR_INVALID_RESERVED_FLD;
}

// False for an unknown tag.
bool sentCopyTxMessage(const s_qz_sent_message& message, s_qz_sent_message& entry) {
  switch (message.tag) {
    case QZ_SENT_TAG_FIVE_WORDS:
      entry = message;
      return true;
    case QZ_SENT_TAG_TWO_WORDS:
      entry = {message.word0, message.tag, {message.data[0], message.data[1]}};
      return true;
    default:
      return false;
  }
}

// Writes `taken` only when the device tells a count that can be right.
QZstatus sendMessages(uint32_t portHandle, uint32_t channelIndex,
                      std::span<const s_qz_sent_message> messages, uint32_t& taken) {
  SentTransmitRequest request;  // All that is sent of it is written below.
  request.count = static_cast<uint32_t>(messages.size());
  request.entrySize = sizeof(s_qz_sent_message);
  for (size_t i = 0; i < messages.size(); ++i) {
    if (!sentCopyTxMessage(messages[i], request.entries[i])) return QZ_ERR_INVALID_TAG;
  }

  const size_t size = offsetof(SentTransmitRequest, entries) + messages.size_bytes();
  uint32_t reply = 0;
  uint32_t replySize = 0;
  const QZstatus status = canIoPortChannelIoctl(
      portHandle, channelIndex,
      {SENT_IOCTL_TRANSMIT, bytesOf(request).first(size), writableBytesOf(reply)}, &replySize);
  if (replySize < sizeof reply || reply > messages.size()) return QZ_ERR_INTERNAL_ERROR;
  taken = reply;
  return status;
}

QZstatus sentSetConfig(uint32_t portHandle, uint64_t channelIndex, uint32_t parameter,
                       const s_qz_sent_config* config) {
  if (const QZstatus status = checkPort(portHandle); status != QZ_SUCCESS) return status;
  if (config == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (const QZstatus status = sentCheckReservedFields(*config); status != QZ_SUCCESS) return status;
  SentConfigRequest request{parameter, {}};
  std::ranges::copy(config->opaque, request.config);
  return sendToChannel(portHandle, channelIndex, SENT_IOCTL_SET_CONFIG, request);
}

QZstatus sentSetMode(uint32_t portHandle, uint64_t channelIndex, uint32_t first, uint32_t second) {
  return sendToChannel(portHandle, channelIndex, SENT_IOCTL_SET_MODE, std::array{first, second});
}

QZstatus sentSetSupplyVoltage(uint32_t portHandle, uint64_t channelIndex, uint32_t first,
                              uint32_t second) {
  return sendToChannel(portHandle, channelIndex, SENT_IOCTL_SET_SUPPLY_VOLTAGE,
                       std::array{first, second});
}

QZstatus sentFlushTxQueue(uint32_t portHandle, uint64_t channelIndex, uint32_t parameter) {
  return sendToChannel(portHandle, channelIndex, SENT_IOCTL_FLUSH_TX_QUEUE, parameter);
}

QZstatus sentTransmit(uint32_t portHandle, uint64_t channelIndex, uint32_t* count,
                      const s_qz_sent_message* messages) {
  if (count == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const uint32_t offered = std::exchange(*count, 0);
  if (const QZstatus status = checkPort(portHandle); status != QZ_SUCCESS) return status;
  if (offered == 0) return QZ_ERR_NO_DATA_DETECTED;
  if (offered > QZ_SENT_MAX_MESSAGES) return QZ_ERR_INVALID_SIZE;
  if (messages == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (const QZstatus status = checkChannel(portHandle, channelIndex); status != QZ_SUCCESS)
    return status;
  return sendMessages(portHandle, static_cast<uint32_t>(channelIndex), {messages, offered}, *count);
}

}  // namespace

QZstatus qzSentSetConfig(uint32_t portHandle, uint64_t channelIndex, uint32_t parameter,
                         const s_qz_sent_config* config) {
  const ApiLock lock;
  return callGuarded(sentSetConfig, portHandle, channelIndex, parameter, config);
}

QZstatus qzSentSetMode(uint32_t portHandle, uint64_t channelIndex, uint32_t first,
                       uint32_t second) {
  const ApiLock lock;
  return callGuarded(sentSetMode, portHandle, channelIndex, first, second);
}

QZstatus qzSentSetSupplyVoltage(uint32_t portHandle, uint64_t channelIndex, uint32_t first,
                                uint32_t second) {
  const ApiLock lock;
  return callGuarded(sentSetSupplyVoltage, portHandle, channelIndex, first, second);
}

QZstatus qzSentFlushTxQueue(uint32_t portHandle, uint64_t channelIndex, uint32_t parameter) {
  const ApiLock lock;
  return callGuarded(sentFlushTxQueue, portHandle, channelIndex, parameter);
}

QZstatus qzSentTransmit(uint32_t portHandle, uint64_t channelIndex, uint32_t* count,
                        const s_qz_sent_message* messages) {
  const ApiLock lock;
  return callGuarded(sentTransmit, portHandle, channelIndex, count, messages);
}

QZstatus qzSentReceive(uint32_t portHandle, s_qz_sent_event* event) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const RxGuard guard(portHandle);
  return callGuarded(kcanFdReceive, portHandle, *event);
}
