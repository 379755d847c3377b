#include "buses/lin/events.h"

#include <algorithm>

#include "buses/lin/datagram.h"

namespace {

void writeMessage(s_qz_bus_event& event) {
  const auto report = reportIn<LinMessageReport>(event);
  s_qz_lin_frame_data& frame = event.tagData.linFrame;
  event.tag = QZ_TAG_LIN_MSG;
  frame.id = report.idAndFlags & (QZ_LIN_ID_COUNT - 1);
  frame.dlc = static_cast<uint8_t>(report.opcode - static_cast<uint8_t>(LinReport::message));
  frame.flags = 0;
  if (hasBit(report.idAndFlags, 6)) frame.flags |= QZ_MSG_FLAG_TX;
  if (hasBit(report.idAndFlags, 7)) frame.flags |= QZ_LIN_FRAME_MARKED;
  std::copy_n(report.data, frame.dlc, frame.data);
  frame.checksum = report.checksum;
}

}  // namespace

void WriteEvent(s_qz_bus_event& event) {
  if (event.tag != LIN_TAG_FROM_DEVICE) return;
  const auto become = [&event](uint8_t tag, std::initializer_list<uint8_t> firstBytes) {
    event.tag = tag;
    std::ranges::copy(firstBytes, event.tagData.raw);
  };
  const auto report = reportIn<LinShortReport>(event);
  const auto [first, second, third] = report.parameters;

  switch (opcodeOf(event)) {
    case LinReport::message:
      return writeMessage(event);
    case LinReport::LIrcvErrS:
      return become(QZ_TAG_LIN_ERRMSG, {first, second, 0xFF});
    case LinReport::LIrcvErrL:
      return become(QZ_TAG_LIN_ERRMSG, {first, second, third});
    case LinReport::syncError:
      return become(QZ_TAG_LIN_SYNCERR, {});
    case LinReport::noAnswer:
      return become(QZ_TAG_LIN_NOANS, {first});
    case LinReport::LIwakeupE:
      return become(QZ_TAG_LIN_WAKEUP, {static_cast<uint8_t>(first & 1)});
    case LinReport::LIsleepME: {
      constexpr uint8_t LAST_SLEEP_FLAG = 2;
      const auto flag = static_cast<uint8_t>(first >> 6);
      return flag <= LAST_SLEEP_FLAG ? become(QZ_TAG_LIN_SLEEP, {flag})
                                     : become(QZ_TAG_LIN_SLEEP, {});
    }
    case LinReport::LICRCinfo:
      return become(QZ_TAG_LIN_CHECKSUM_INFO, {first, second});
    default:
      return;
  }
}
