#include "ethernet/default_config/store.h"

#include <algorithm>

#include "core/channels/channel_list.h"
#include "core/export_frame.h"
#include "core/lookup_table.h"
#include "ethernet/default_config/formats.h"
#include "ethernet/default_config/records.h"
#include "kqzapi/ethernet_default_config.h"

namespace {

using State = EthDefaultConfigSlot::State;

constexpr size_t MAX_SLOTS = 64;

EthDefaultConfigTable& slots() { return ProcessWide<EthDefaultConfigTable>::get(); }

// The slot of a channel without a default configuration is no working copy.
EthDefaultConfigSlot* findWorkingCopy(uint32_t channelIndex) {
  const auto found = slots().find(channelIndex);
  return found != slots().end() && found->second.capacity != 0 ? &found->second : nullptr;
}

// Gives the channel a slot unless it has one.
QZstatus ethDefaultConfigAllocSlot(uint32_t channelIndex) {
  if (findWorkingCopy(channelIndex) != nullptr) return QZ_SUCCESS;
  const s_canio_channel& channel = channelList().at(channelIndex);
  if (!channel.present) return QZ_ERR_HW_NOT_PRESENT;
  if (slots().size() >= MAX_SLOTS && !slots().contains(channelIndex)) return QZ_ERROR;
  slots()[channelIndex] = {.capacity = defaultConfigCapacity(channel)};
  return QZ_SUCCESS;
}

EthDefaultConfigSlot& resetSlot(uint32_t channelIndex, State state) {
  EthDefaultConfigSlot& slot = slots().at(channelIndex);
  slot = {.capacity = slot.capacity, .state = state};
  return slot;
}

// Only a device that says it has stored nothing gives an empty copy. After any other failure its
// records are unknown, and committing an empty copy would wipe them.
QZstatus loadRecords(uint32_t channelIndex, uint32_t& headerWord, State stateOnSuccess) {
  EthDefaultConfigSlot& slot = resetSlot(channelIndex, State::empty);
  if (slot.capacity == 0) return QZ_SUCCESS;
  const QZstatus status =
      ethDefaultConfigDrvReadData(channelIndex, slot.capacity, headerWord, slot.records);
  if (!isOneOf(status, {QZ_SUCCESS, QZ_ERR_NOT_FOUND, QZ_ERR_NO_DATA_DETECTED})) return status;
  slot.state = stateOnSuccess;
  return QZ_SUCCESS;
}

QZstatus startModification(uint32_t channelIndex, uint32_t& result, uint32_t& headerWord) {
  std::vector<EthIdVersion> deviceIds;
  QZstatus status = ethDefaultConfigDrvReadHeader(channelIndex, deviceIds);
  if (status == QZ_SUCCESS) status = ethDefaultConfigAllocSlot(channelIndex);
  if (status != QZ_SUCCESS) return status;

  result = ethDefaultConfigCheckVersion(channelList().at(channelIndex), deviceIds);
  if (result == QZ_ETH_CONFIG_FORMAT_EQUAL)
    return loadRecords(channelIndex, headerWord, State::started);
  State& state = slots().at(channelIndex).state;
  if (state == State::started) state = State::loaded;
  return QZ_ERROR;
}

QZstatus cleanAllIds(uint32_t channelIndex) {
  const QZstatus status = ethDefaultConfigAllocSlot(channelIndex);
  if (status == QZ_SUCCESS) resetSlot(channelIndex, State::started);
  return status;
}

// The record is only written on success.
QZstatus readRecord(uint32_t channelIndex, uint32_t id, EthDefaultConfigRecord& record) {
  const EthDefaultConfigSlot* slot = findWorkingCopy(channelIndex);
  if (slot == nullptr) return QZ_ERR_HW_NOT_PRESENT;
  if (slot->state == State::empty) return QZ_ERR_INVALID_ACCESS;
  const auto found = ethDefaultConfigFindRecord(slot->records, id);
  if (!found) return QZ_ERR_NOT_FOUND;
  record = *found;
  return QZ_SUCCESS;
}

QZstatus readIdHeader(uint32_t channelIndex, uint32_t id, uint32_t& version, uint32_t& length) {
  EthDefaultConfigRecord record{};
  if (const QZstatus status = readRecord(channelIndex, id, record); status != QZ_SUCCESS)
    return status;
  version = record.version;
  length = static_cast<uint32_t>(record.data.size());
  return QZ_SUCCESS;
}

QZstatus readIdData(uint32_t channelIndex, uint32_t id, std::span<std::byte> data) {
  EthDefaultConfigRecord record{};
  const QZstatus status = readRecord(channelIndex, id, record);
  if (!isOneOf(status, {QZ_SUCCESS, QZ_ERR_NOT_FOUND})) return status;
  if (data.size() != record.data.size()) return QZ_ERR_WRONG_PARAMETER;
  std::ranges::copy(record.data, data.begin());
  return status;
}

QZstatus writeId(uint32_t channelIndex, const EthDefaultConfigRecord& record) {
  EthDefaultConfigSlot* slot = findWorkingCopy(channelIndex);
  if (slot == nullptr) return QZ_ERR_HW_NOT_PRESENT;
  if (slot->state != State::started) return QZ_ERR_INVALID_ACCESS;
  if (versionOf(allowedRecords(channelList().at(channelIndex)), record.id) != record.version)
    return QZ_ERR_WRONG_PARAMETER;
  return ethDefaultConfigWriteRecord(slot->records, slot->capacity, record, slot->dirty);
}

QZstatus commitChanges(uint32_t channelIndex) {
  if (findWorkingCopy(channelIndex) == nullptr) return QZ_ERR_HW_NOT_PRESENT;
  const EthDefaultConfigSlot slot = std::move(slots().extract(channelIndex).mapped());
  if (slot.state != State::started) return QZ_ERR_INVALID_ACCESS;
  if (!slot.dirty) return QZ_SUCCESS;
  const auto format = versionOf(allowedRecords(channelList().at(channelIndex)), FORMAT_VERSION_ID);
  return format ? ethDefaultConfigDrvWrite(channelIndex, *format, slot.records) : QZ_ERROR;
}

QZstatus checkCompatibility(uint32_t channelIndex, uint32_t& headerWord, uint32_t& formatVersion) {
  std::vector<EthIdVersion> deviceIds;
  QZstatus status = ethDefaultConfigAllocSlot(channelIndex);
  if (status == QZ_SUCCESS) status = ethDefaultConfigDrvReadHeader(channelIndex, deviceIds);
  if (status != QZ_SUCCESS) return headerWord != formatVersion ? QZ_ERR_WRONG_VERSION : status;

  const auto deviceVersion = versionOf(deviceIds, FORMAT_VERSION_ID);
  if (!deviceVersion) return QZ_ERR_WRONG_VERSION;
  formatVersion = *deviceVersion;
  status = loadRecords(channelIndex, headerWord, State::loaded);
  return status == QZ_SUCCESS && headerWord != formatVersion ? QZ_ERR_WRONG_VERSION : status;
}

}  // namespace

void ethDefaultConfigInit() { slots().clear(); }

QZstatus ethDefaultConfigStartModification(uint32_t channelIndex, uint32_t* result,
                                           uint32_t* headerWord) {
  if (result == nullptr || headerWord == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(startModification, channelIndex, *result, *headerWord);
}

QZstatus ethDefaultConfigCleanAllIds(uint32_t channelIndex) {
  const ApiLock lock;
  return callGuarded(cleanAllIds, channelIndex);
}

QZstatus ethDefaultConfigReadIdHeader(uint32_t channelIndex, uint32_t id, uint32_t* version,
                                      uint32_t* length) {
  if (version == nullptr || length == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(readIdHeader, channelIndex, id, *version, *length);
}

QZstatus ethDefaultConfigReadIdData(uint32_t channelIndex, uint32_t id, uint32_t length,
                                    uint8_t* data) {
  if (data == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(readIdData, channelIndex, id, std::as_writable_bytes(std::span(data, length)));
}

QZstatus ethDefaultConfigWriteId(uint32_t channelIndex, uint32_t id, uint32_t version,
                                 uint32_t length, const uint8_t* data) {
  if (id < QZ_ETH_FIRST_WRITABLE_CONFIG_ID || data == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(writeId, channelIndex,
                     EthDefaultConfigRecord{id, version, std::as_bytes(std::span(data, length))});
}

QZstatus ethDefaultConfigCommitChanges(uint32_t channelIndex) {
  const ApiLock lock;
  return callGuarded(commitChanges, channelIndex);
}

QZstatus qzEthDefaultConfigCompatible(uint32_t channelIndex, uint32_t* headerWord,
                                      uint32_t* formatVersion) {
  if (headerWord == nullptr || formatVersion == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(checkCompatibility, channelIndex, *headerWord, *formatVersion);
}
