#include "ports/can/transmit.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/export_frame.h"
#include "core/io/channel_requests.h"
#include "ports/channel_port/senders.h"

namespace {

// 0 for a port that has no version yet, or one that cannot transmit.
uint32_t entrySizeOf(uint32_t interfaceVersion, const void* entries, uint32_t count) {
  constexpr uint32_t LONG_ENTRY_SIZE = 2084;
  if (interfaceVersion == QZ_INTERFACE_VERSION_3) return sizeof(s_qz_bus_event);
  if (interfaceVersion != QZ_INTERFACE_VERSION_4) return 0;

  uint16_t firstTag = 0;
  if (count != 0) std::memcpy(&firstTag, entries, sizeof firstTag);
  return firstTag == 0xA40 || firstTag == 0xA41 ? LONG_ENTRY_SIZE : sizeof(s_qz_can_tx_event);
}

bool isValidCanId(uint32_t id) {
  if ((id & QZ_CAN_EXTENDED_ID) != 0) return (id & ~QZ_CAN_EXTENDED_ID) <= QZ_CAN_MAX_EXTENDED_ID;
  return id <= QZ_CAN_MAX_STANDARD_ID;
}

QZstatus kcan_check_messages(uint32_t count, const s_qz_bus_event* events) {
  for (uint32_t position = 0; position < count; ++position) {
    const s_qz_bus_event& event = events[position];
    if (event.tag != QZ_TAG_TX_MSG) {
      TRACE(QZ_TX, "kcan_check_messages ERROR, invalid pMessages->tag: %d, cnt %d", event.tag,
            position);
      return QZ_ERR_WRONG_PARAMETER;
    }
    if (!isValidCanId(event.tagData.msg.id)) {
      TRACE(QZ_TX, "kcan_check_messages ERROR, invalid pMessages->tagData.msg.id: %d, cnt %d",
            event.tagData.msg.id, position);
      return QZ_ERR_WRONG_PARAMETER;
    }
  }
  return QZ_SUCCESS;
}

// Changes the caller's records, which applications have come to rely on.
QZstatus kcan_checkEx_messages(uint32_t count, s_qz_can_tx_event* records) {
  constexpr uint32_t INTERNAL_MESSAGE_FLAGS = 0x2C;
  constexpr uint32_t SPECIAL_ID = 8;
  constexpr uint32_t SPECIAL_FLAGS = 6;
  for (uint32_t position = 0; position < count; ++position) {
    const uint16_t tag = records[position].tag;
    auto& message = records[position].tagData.canMsg;
    if (tag == QZ_CAN_EV_TAG_TX_SPECIAL) {
      message.canId = SPECIAL_ID;
      message.flags = SPECIAL_FLAGS;
      continue;
    }
    if (tag != QZ_CAN_EV_TAG_TX_MSG) {
      TRACE(QZ_TX, "kcan_checkEx_messages ERROR, invalid tag: %d, cnt %d", tag, position);
      return QZ_ERR_INVALID_TAG;
    }
    message.flags &= ~INTERNAL_MESSAGE_FLAGS;
    if (!isValidCanId(message.canId)) {
      TRACE(QZ_TX, "kcan_checkEx_messages ERROR, invalid tagData.canMsg.canId: %d, cnt %d",
            message.canId, position);
      return QZ_ERR_INVALID_CANID;
    }
  }
  return QZ_SUCCESS;
}

// All that tells the two transmit exports apart.

struct ClassicTransmit {
  using Entry = const s_qz_bus_event;
  static constexpr const char* NAME = "qzCanTransmit";
  static constexpr const char* CHECK_NAME = "kcan_check_messages";
  static constexpr auto CHECK = kcan_check_messages;
  static constexpr uint32_t VERSION = QZ_INTERFACE_VERSION_3;
  static const auto& message(Entry& entry) { return entry.tagData.msg; }
  static uint32_t id(Entry& entry) { return entry.tagData.msg.id; }
};

struct FdTransmit {
  using Entry = s_qz_can_tx_event;
  static constexpr const char* NAME = "qzCanTransmitEx";
  static constexpr const char* CHECK_NAME = "kcan_checkEx_messages";
  static constexpr auto CHECK = kcan_checkEx_messages;
  static constexpr uint32_t VERSION = QZ_INTERFACE_VERSION_4;
  static const auto& message(const Entry& entry) { return entry.tagData.canMsg; }
  static uint32_t id(const Entry& entry) { return entry.tagData.canMsg.canId; }
};

template <typename Export>
void traceFirst(uint32_t portHandle, uint64_t selector, QZstatus status,
                std::span<typename Export::Entry> entries) {
  const typename Export::Entry first = entries.empty() ? typename Export::Entry{} : entries.front();
  const auto& message = Export::message(first);
  const uint8_t* data = message.data;
  TRACE(QZ_TX,
        "qzapi: %s: PH: %d, stat: %d CH: 0x%" PRIx64
        ", tag: %d, id: %x, dlc: %d, flags: 0x%x data: 0x%02x%02x%02x%02x%02x%02x%02x%02x\n",
        Export::NAME, portHandle, status, selector, first.tag, Export::id(first), message.dlc,
        message.flags, data[0], data[1], data[2], data[3], data[4], data[5], data[6], data[7]);
}

template <typename Export>
QZstatus checkAndTransmit(uint32_t portHandle, uint64_t selector, uint32_t count, uint32_t& sent,
                          typename Export::Entry* entries) {
  if (const QZstatus status = checkAccessParams(portHandle, selector); status != QZ_SUCCESS) {
    TRACE(QZ_TX,
          "qzapi: %s ERROR, checkAccessParams failed, portHandle %d channelSelector 0x%" PRIx64,
          Export::NAME, portHandle, selector);
    return status;
  }
  // A longer batch is refused further on. Its count may well be larger than the caller's array.
  const uint32_t checked = std::min<uint32_t>(count, MAX_TRANSMIT_SIZE / sizeof *entries);
  if (const QZstatus status = Export::CHECK(checked, entries); status != QZ_SUCCESS) {
    TRACE(QZ_TX, "qzapi: %s ERROR, %s failed, messageCount: %d", Export::NAME, Export::CHECK_NAME,
          count);
    return status;
  }
  if (const QZstatus status = checkInterfaceVersion(portHandle, Export::VERSION);
      status != QZ_SUCCESS) {
    TRACE(QZ_TX, "qzapi: %s ERROR, checkInterfaceVersion failed, portHandle: %d", Export::NAME,
          portHandle);
    return status;
  }
  sent = count;
  const QZstatus status = kcanTransmit(portHandle, selector, entries, sent);
  if (dbgIsOn(TraceCategory::QZ_TX))
    traceFirst<Export>(portHandle, selector, status, {entries, count});
  return status;
}

}  // namespace

QZstatus kcanTransmit(uint32_t portHandle, uint64_t selector, const void* entries,
                      uint32_t& count) {
  const uint32_t offered = count;
  KCanIoPort* port = canIoPortGet(portHandle);
  if (port == nullptr) count = 0;

  return forSelectedChannels(port, selector, [&](const PortChannel& channel) {
    count = 0;
    if (!channel.activated) return QZ_ERR_PORT_IS_OFFLINE;
    const uint32_t version = port->getInterfaceVersion();
    const uint32_t entrySize = entrySizeOf(version, entries, offered);
    if (entrySize == 0) return QZ_ERR_NOT_IMPLEMENTED;

    count = offered;
    const QZstatus status =
        canio_transmit(channel.handle, entrySize, count, entries, static_cast<uint16_t>(version));
    return status == QZ_SUCCESS && count < offered ? QZ_ERR_QUEUE_IS_FULL : status;
  });
}

QZstatus kcanTransmitEvent(uint32_t portHandle, uint64_t selector, const s_qz_bus_event& event) {
  // A port of version 4 sends a longer entry, which must not end in whatever follows the event.
  const struct {
    s_qz_bus_event event;
    uint8_t rest[sizeof(s_qz_can_tx_event) - sizeof(s_qz_bus_event)];
  } entry{event, {}};
  uint32_t count = 1;
  return kcanTransmit(portHandle, selector, &entry, count);
}

QZstatus qzCanTransmit(uint32_t portHandle, uint64_t selector, uint32_t* messageCount,
                       const s_qz_bus_event* events) {
  if (messageCount == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const uint32_t count = std::exchange(*messageCount, 0);
  if (events == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(checkAndTransmit<ClassicTransmit>, portHandle, selector, count, *messageCount,
                     events);
}

QZstatus qzCanTransmitEx(uint32_t portHandle, uint64_t selector, uint32_t messageCount,
                         uint32_t* messageCountSent, s_qz_can_tx_event* records) {
  if (messageCountSent == nullptr) return QZ_ERR_WRONG_PARAMETER;
  *messageCountSent = 0;
  if (records == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(checkAndTransmit<FdTransmit>, portHandle, selector, messageCount,
                     *messageCountSent, records);
}
