#include "buses/lin/senders.h"

#include <algorithm>

#include "buses/lin/protocol.h"
#include "core/trace.h"

namespace {

// Only the firmware knows what these mean.
constexpr uint8_t WAKE_UP_BYTE_17 = 125;
constexpr uint8_t WAKE_UP_BYTE_18 = 3;
constexpr uint8_t WAKE_UP_BYTE_19 = 20;

}  // namespace

QZstatus linSetChecksum(uint32_t portHandle, uint64_t selector,
                        std::span<const uint8_t, QZ_LIN_CHECKSUM_ID_COUNT> models) {
  constexpr unsigned OPEN_MODEL_CODE = 3;
  LinChecksumTable table;
  for (size_t id = 0; id < models.size(); ++id) {
    const unsigned code = models[id] <= QZ_LIN_MODEL_ENHANCED ? models[id] : OPEN_MODEL_CODE;
    table.codes[id / 4] |= static_cast<uint8_t>(code << (2 * (id % 4)));
  }
  for (int position = 0; position < std::ssize(table.codes); ++position)
    TRACE(LIN_ADVANCED, "LinSetChecksum: CSbyte[%d]=0x%02x\n", position, table.codes[position]);
  return linSend(portHandle, selector, table);
}

QZstatus linSetDLC(uint32_t portHandle, uint64_t selector, uint8_t firstId,
                   std::span<const uint8_t, QZ_LIN_ID_COUNT> dlc) {
  const size_t end = std::min<size_t>(firstId + LIN_SECOND_DLC_PART, dlc.size());
  LinDlcTable table{.firstId = firstId, .lastId = static_cast<uint8_t>(end - 1)};
  size_t id = firstId;
  for (uint8_t& pair : table.pairs) {
    pair = id < end ? static_cast<uint8_t>((dlc[id] & 0x0F) | dlc[id + 1] << 4) : 0xFF;
    id += 2;
  }
  return linSend(portHandle, selector, table);
}

QZstatus linSetRepCounter(uint32_t portHandle, uint64_t selector, uint8_t id, uint8_t mode) {
  return linSend(portHandle, selector,
                 LinShortCommand{LinCommand::repetitionCounter, {id, id, 0, mode}});
}

QZstatus qzLinSetfilter(uint32_t portHandle, uint64_t selector, uint64_t passingIds) {
  return linSend(portHandle, selector, LinIdFilter{.passingIds = passingIds});
}

QZstatus LINSetWakeUp(uint32_t portHandle, uint64_t selector) {
  return linSend(portHandle, selector,
                 LinShortCommand{LinCommand::wakeUpParameters, {WAKE_UP_BYTE_17, WAKE_UP_BYTE_18}});
}

QZstatus linSendWakeUp(uint32_t portHandle, uint64_t selector) {
  return linSend(
      portHandle, selector,
      LinShortCommand{LinCommand::wakeUp, {WAKE_UP_BYTE_17, WAKE_UP_BYTE_18, WAKE_UP_BYTE_19}});
}
