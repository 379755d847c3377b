// Frames on a LIN bus: their lengths and checksums, responses and requests, sleep and wake-up.
#include <algorithm>

#include "buses/lin/checksum.h"
#include "buses/lin/first_failure.h"
#include "buses/lin/lin_module.h"
#include "buses/lin/protocol.h"
#include "buses/lin/senders.h"
#include "ports/channel_port/senders.h"

namespace {

QZstatus linCoreSetDLC(uint32_t portHandle, uint64_t selector, const uint8_t* dlc) {
  const std::span<const uint8_t, QZ_LIN_ID_COUNT> table(dlc, QZ_LIN_ID_COUNT);
  FirstFailure result;
  result.note(linSetDLC(portHandle, selector, 0, table));
  return result.note(linSetDLC(portHandle, selector, LIN_SECOND_DLC_PART, table));
}

uint8_t checksumByte(uint8_t id, std::span<const uint8_t> data, uint16_t checksum) {
  if ((checksum & QZ_LIN_COMPUTE_CLASSIC) != 0) return linCalcClassicChecksum(data);
  if ((checksum & QZ_LIN_COMPUTE_ENHANCED) != 0) return linCalcEnhancedChecksum(id, data);
  return static_cast<uint8_t>(checksum);
}

QZstatus linCoreSetSlave(uint32_t portHandle, uint64_t selector, uint8_t id,
                         std::span<const uint8_t> data, uint16_t checksum) {
  const auto dlc = static_cast<uint8_t>(data.size());
  FirstFailure result;
  result.note(
      linSend(portHandle, selector, LinDlcTable{.firstId = id, .lastId = id, .pairs = {dlc}}));
  TRACE(LIN_BASIC,
        "qzLinSetSlave: Set DLC: PH: '%d', CM '0x%" PRIx64 "', Id: %d DLC: %d, status: %d\n",
        portHandle, selector, id, dlc, result.status());

  LinSlaveResponse response{.id = id, .checksum = checksumByte(id, data, checksum)};
  std::ranges::copy(data, response.data);
  return result.note(linSend(portHandle, selector, response));
}

bool linAllChannelsInState(uint32_t portHandle, uint64_t selector, LinState state) {
  if (KCanIoPort* port = canIoPortGet(portHandle)) {
    for (const auto [index, channel] : port->select(selector)) {
      if (linContextOf(index).state != state) return false;
    }
  }
  return true;
}

QZstatus linCoreSetSleepMode(uint32_t portHandle, uint64_t selector, uint8_t flags, uint8_t id) {
  if (!linAllChannelsInState(portHandle, selector, LinState::measurement)) return QZ_ERROR;
  return linSend(portHandle, selector, LinShortCommand{LinCommand::sleep, {flags, id}});
}

bool linCheckChannelMode(uint32_t channelIndex, uint32_t busMode) {
  return linContextOf(channelIndex).busMode == busMode;
}

QZstatus checkRequest(uint32_t portHandle, uint64_t selector, uint8_t id, uint32_t& index) {
  if (!linPortRecord(portHandle).linOpen) return QZ_ERR_PORT_IS_OFFLINE;
  if (id >= QZ_LIN_ID_COUNT) return QZ_ERR_WRONG_PARAMETER;
  if (const QZstatus status = canIoPortGetChannelIndex(portHandle, selector, index);
      status != QZ_SUCCESS)
    return status;
  return linCheckChannelMode(index, QZ_LIN_BUS_MODE_MASTER) ? QZ_SUCCESS : QZ_ERR_INVALID_ACCESS;
}

QZstatus linCoreSendRequest(uint32_t portHandle, uint64_t selector, uint8_t id, uint32_t index) {
  const QZstatus status = linSend(portHandle, selector, LinShortCommand{LinCommand::request, {id}});
  if (status != QZ_SUCCESS) return status;
  return linProcessUntil(LinReport::YesNo, portHandle, index) ? QZ_SUCCESS : QZ_ERROR;
}

}  // namespace

QZstatus qzLinSetChecksum(uint32_t portHandle, uint64_t /*selector*/, const uint8_t* models) {
  if (portHandle >= PORT_COUNT) return QZ_ERR_INVALID_PORT;
  if (models == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  LinPortRecord& record = linPortRecord(portHandle);
  std::copy_n(models, record.checksumModels.size(), record.checksumModels.begin());
  record.checksumPending = true;
  return QZ_SUCCESS;
}

QZstatus qzLinSetDLC(uint32_t portHandle, uint64_t selector, const uint8_t* dlc) {
  if (portHandle >= PORT_COUNT) return QZ_ERR_INVALID_PORT;
  if (dlc == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(linCoreSetDLC, portHandle, selector, dlc);
}

QZstatus qzLinSetSlave(uint32_t portHandle, uint64_t selector, uint8_t id, const uint8_t* data,
                       uint8_t dlc, uint16_t checksum) {
  if (portHandle >= PORT_COUNT) return QZ_ERR_INVALID_PORT;
  const uint32_t idCount =
      (checksum & QZ_LIN_COMPUTE_ENHANCED) != 0 ? QZ_LIN_CHECKSUM_ID_COUNT : QZ_LIN_ID_COUNT;
  if (id >= idCount || dlc > QZ_LIN_MAX_DLC || (data == nullptr && dlc != 0))
    return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  const QZstatus status =
      callGuarded(linCoreSetSlave, portHandle, selector, id, std::span(data, dlc), checksum);
  TRACE(LIN_BASIC, "qzLinSetSlave: PH: '%d', CM: '0x%" PRIx64 "', ID: '%d', status '%d'\n",
        portHandle, selector, id, status);
  return status;
}

QZstatus qzLinSwitchSlave(uint32_t portHandle, uint64_t selector, uint8_t id, uint8_t mode) {
  if (portHandle >= PORT_COUNT) return QZ_ERR_INVALID_PORT;
  if (id >= QZ_LIN_ID_COUNT ||
      (mode != QZ_LIN_RESPONSE_DISABLED && mode != QZ_LIN_RESPONSE_ENABLED))
    return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  const QZstatus status = callGuarded(linSetRepCounter, portHandle, selector, id, mode);
  TRACE(LIN_BASIC,
        "qzLinSwitchSlave: PH: '%d', CM '0x%" PRIx64 "', ID: '%d', mode: %d, status: %d\n",
        portHandle, selector, id, mode, status);
  return status;
}

QZstatus qzLinSendRequest(uint32_t portHandle, uint64_t selector, uint8_t id) {
  if (portHandle >= PORT_COUNT) return QZ_ERR_INVALID_PORT;
  const ApiLock lock;
  uint32_t index = NO_CHANNEL;
  if (const QZstatus status = checkRequest(portHandle, selector, id, index); status != QZ_SUCCESS)
    return status;
  const QZstatus status = callGuarded(linCoreSendRequest, portHandle, selector, id, index);
  TRACE(LIN_BASIC, "qzLinSendRequest: PH: '%d', CM '0x%" PRIx64 "', ID: '0x%x', status: %d\n",
        portHandle, selector, id, status);
  return status;
}

QZstatus qzLinSetSleepMode(uint32_t portHandle, uint64_t selector, uint32_t flags, uint8_t id) {
  if (portHandle >= PORT_COUNT) return QZ_ERR_INVALID_PORT;
  if (id >= QZ_LIN_ID_COUNT || flags > QZ_LIN_MAX_SLEEP_FLAGS) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  const QZstatus status =
      callGuarded(linCoreSetSleepMode, portHandle, selector, static_cast<uint8_t>(flags), id);
  TRACE(LIN_BASIC, "qzLinSetSleepMode: PH: '%d', CM '0x%" PRIx64 "', ID: '%d', status: %d\n",
        portHandle, selector, id, status);
  return status;
}

QZstatus qzLinWakeUp(uint32_t portHandle, uint64_t selector) {
  if (portHandle >= PORT_COUNT) return QZ_ERR_INVALID_PORT;
  const ApiLock lock;
  const QZstatus status = callGuarded(linSendWakeUp, portHandle, selector);
  TRACE(LIN_BASIC, "qzLinWakeUp: PH: '%d', CM '0x%" PRIx64 "', status: %d\n", portHandle, selector,
        status);
  return status;
}
