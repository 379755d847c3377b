#include "core/event_text.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "core/lookup_table.h"

void EventLine::append(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(&text_[length_], text_.size() - length_, format, arguments);
  va_end(arguments);
  length_ = textIn(text_).size();
}

namespace {

using NamedValue = TableRow<unsigned, const char*>;
using SharedText = std::array<char, EventLine::CAPACITY>;

constexpr const char* UNKNOWN = "UNKNOWN";
constexpr unsigned MAX_DATA_BYTES_SHOWN = 8;

constexpr NamedValue MESSAGE_FLAG_WORDS[] = {
    {QZ_MSG_FLAG_ERROR_FRAME, " ERROR_FRAME"},
    {QZ_MSG_FLAG_OVERRUN, " OVERRUN"},
    {QZ_MSG_FLAG_REMOTE_FRAME, " REMOTE_FRAME"},
    {QZ_MSG_FLAG_TX, " TX"},
    {QZ_MSG_FLAG_TXRQ, " TXRQ"},
    {QZ_MSG_FLAG_NERR, " NERR"},
    {QZ_MSG_FLAG_WAKEUP, " WAKEUP"},
};

constexpr NamedValue BUS_STATUS_WORDS[] = {
    {QZ_BUS_STATUS_ACTIVE, " ACTIVE"},
    {QZ_BUS_STATUS_WARNING, " WARNING"},
    {QZ_BUS_STATUS_PASSIVE, " PASSIVE"},
    {QZ_BUS_STATUS_BUSOFF, " BUSOFF"},
};

// The tags whose line starts with their name, the channel and the time.
constexpr NamedValue CHANNEL_TAG_NAMES[] = {
    {QZ_TAG_RX_MSG, "RX_MSG"},           {QZ_TAG_CHIP_STATE, "CHIP_STATE"},
    {QZ_TAG_TRANSCEIVER, "TRANSCEIVER"}, {QZ_TAG_TX_MSG, "TX_MSG"},
    {QZ_TAG_SYNC_PULSE, "SYNC_PULSE"},   {QZ_TAG_STATISTIC, "STATISTIC"},
    {QZ_TAG_LIN_MSG, "LIN_MSG"},         {QZ_TAG_LIN_ERRMSG, "LIN_ERRMSG"},
    {QZ_TAG_LIN_SYNCERR, "LIN_SYNCERR"}, {QZ_TAG_LIN_NOANS, "LIN_NOANS"},
    {QZ_TAG_LIN_WAKEUP, "LIN_WAKEUP"},   {QZ_TAG_LIN_SLEEP, "LIN_SLEEP"},
    {QZ_TAG_DAIO_DATA, "DAIO_DATA"},     {QZ_TAG_KEY_PAD, "KEY_PAD"},
};

constexpr NamedValue CAN_BUS_STATES[] = {
    {QZ_BUS_STATUS_BUSOFF, "BUSOFF"},
    {QZ_BUS_STATUS_PASSIVE, "ERR PASSIVE"},
    {QZ_BUS_STATUS_WARNING, "ERR WARNING"},
    {QZ_BUS_STATUS_ACTIVE, "ERR ACTIVE"},
};

constexpr NamedValue SYNC_PULSE_SOURCES[] = {
    {QZ_SYNC_PULSE_EXTERNAL, "QZ_SYNC_PULSE_EXTERNAL"},
    {QZ_SYNC_PULSE_OUR, "QZ_SYNC_PULSE_OUR"},
    {QZ_SYNC_PULSE_OUR_SHARED, "QZ_SYNC_PULSE_OUR_SHARED"},
};

EventLine wordsOfBits(std::span<const NamedValue> words, unsigned bits) {
  EventLine line;
  for (const auto& [bit, word] : words) {
    if ((bits & bit) != 0) line.append("%s", word);
  }
  return line;
}

EventLine msgFlagsText(unsigned flags) { return wordsOfBits(MESSAGE_FLAG_WORDS, flags); }
EventLine busStatusText(unsigned status) { return wordsOfBits(BUS_STATUS_WORDS, status); }

void appendData(EventLine& line, std::span<const uint8_t> data, unsigned dlc) {
  for (const uint8_t byte : data.first(std::min(dlc, MAX_DATA_BYTES_SHOWN)))
    line.append("%02X", byte);
}

void appendMessage(EventLine& line, const s_qz_bus_event& event) {
  const s_qz_message_data& message = event.tagData.msg;
  if (event.tag == QZ_TAG_RX_MSG && (message.flags & QZ_MSG_FLAG_ERROR_FRAME) != 0) {
    line.append(", type=%04X, ", message.id);
  } else {
    line.append(", id=%04X l=%u, ", message.id, message.dlc);
    appendData(line, message.data, message.dlc);
  }
  line.append("%s tid=%02X", msgFlagsText(message.flags).text(), event.transactionId);
}

void appendTagData(EventLine& line, const s_qz_bus_event& event) {
  const auto& data = event.tagData;
  switch (event.tag) {
    case QZ_TAG_RX_MSG:
    case QZ_TAG_TX_MSG:
      appendMessage(line, event);
      break;
    case QZ_TAG_CHIP_STATE:
      line.append(", busStatus=%s, txErrCnt=%u, rxErrCnt=%u",
                  busStatusText(data.chipState.busStatus).text(), data.chipState.txErrors,
                  data.chipState.rxErrors);
      break;
    case QZ_TAG_STATISTIC:
      line.append(", stdData=%u stdRem=%u err=%u load=%u extData=%u extRem=%u ovr=%u",
                  data.statistic.standardDataFrames, data.statistic.standardRemoteFrames,
                  data.statistic.errorFrames, data.statistic.busLoad,
                  data.statistic.extendedDataFrames, data.statistic.extendedRemoteFrames,
                  data.statistic.overruns);
      break;
    case QZ_TAG_KEY_PAD:
      line.append(", keyNbr=%d, keyState:%d", data.keyPad.keyNumber, data.keyPad.keyState);
      break;
    default:
      break;
  }
}

template <typename Frame>
void appendCanFrame(EventLine& line, const char* name, const s_qz_can_rx_event& event,
                    const Frame& frame) {
  line.append("%s ch:%d t=%" PRIu64 " id:%04X dlc:%d ", name, event.channelIndex, event.timeStamp,
              frame.canId, frame.dlc);
  appendData(line, frame.data, frame.dlc);
  if (frame.dlc > MAX_DATA_BYTES_SHOWN) line.append("...");
}

EventLine canEventText(const s_qz_can_rx_event& event) {
  const auto& data = event.tagData;
  EventLine line;
  switch (event.tag) {
    case QZ_CAN_EV_TAG_RX_OK:
      appendCanFrame(line, "QZ_CAN_EV_TAG_RX_OK", event, data.canMsg);
      break;
    case QZ_CAN_EV_TAG_TX_OK:
      appendCanFrame(line, "QZ_CAN_EV_TAG_TX_OK", event, data.canMsg);
      break;
    case QZ_CAN_EV_TAG_TX_REQUEST:
      appendCanFrame(line, "QZ_CAN_EV_TAG_TX_REQUEST", event, data.txRequest);
      break;
    case QZ_CAN_EV_TAG_RX_ERROR:
      line.append("QZ_CAN_EV_TAG_RX_ERROR t=%" PRIu64 " c=%d", event.timeStamp, event.channelIndex);
      break;
    case QZ_CAN_EV_TAG_TX_ERROR:
      line.append("QZ_CAN_EV_TAG_TX_ERROR t=%" PRIu64 " c=%d", event.timeStamp, event.channelIndex);
      break;
    case QZ_CAN_EV_TAG_CHIP_STATE:
      line.append("QZ_CHIP_STATE c=%d %s rxErr:%d txErr:%d", event.channelIndex,
                  lookUp(CAN_BUS_STATES, data.chipState.busStatus, "unknown busstatus"),
                  data.chipState.rxErrors, data.chipState.txErrors);
      break;
    case QZ_TAG_TIMER:
      line.append("QZ_TIMER_EVENT t=%" PRIu64 "\n", event.timeStamp);
      break;
    case QZ_TAG_SYNC_PULSE:
      line.append("QZ_SYNC_PULSE t=%" PRIu64 " c=%d %s syncTime=%" PRIu64 " pulseCode=0x%x",
                  event.timeStamp, event.channelIndex,
                  lookUp(SYNC_PULSE_SOURCES, data.syncPulse.source, "unknown triggersource"),
                  data.syncPulse.syncTime, data.syncPulse.source);
      break;
    default:
      line.append(UNKNOWN);
  }
  return line;
}

// Two threads may write the shared text at once. Each writes a whole line, whose last byte is 0,
// so the worst outcome is a mixed text.
const char* handOut(const EventLine& line, SharedText& shared) {
  if (std::string_view(line.text()) == UNKNOWN) return UNKNOWN;
  copyText(shared, line.text());
  return shared.data();
}

}  // namespace

EventLine eventText(const s_qz_bus_event& event) {
  EventLine line;
  if (const char* name = lookUp(CHANNEL_TAG_NAMES, event.tag, nullptr)) {
    line.append("%s c=%u, t=%" PRIu64, name, event.channelIndex, event.timeStamp);
    appendTagData(line, event);
  } else if (event.tag == QZ_TAG_TIMER) {
    line.append("TIMER t=%" PRIu64, event.timeStamp);
  } else {
    line.append(UNKNOWN);
  }
  return line;
}

const char* qzGetEventString(const s_qz_bus_event* event) {
  static SharedText text;
  return event != nullptr ? handOut(eventText(*event), text) : "NULL";
}

const char* qzCanGetEventString(const s_qz_can_rx_event* event) {
  static SharedText text;
  return event != nullptr ? handOut(canEventText(*event), text) : "NULL";
}
