#include "config/snapshots/extended_records.h"

#include <algorithm>

#include "config/shared_fields.h"
#include "config/snapshots/snapshot_bus_params.h"
#include "core/text.h"
#include "core/transceivers.h"

s_qz_ex_device_drv_config extendedDeviceRecord(const s_canio_channel& firstChannel) {
  s_qz_ex_device_drv_config record{};
  copyText(record.name, firstChannel.cardName);
  fillSharedDeviceFields(record, firstChannel);
  return record;
}

s_qz_ex_channel_drv_config extendedChannelRecord(const s_canio_channel& channel) {
  s_qz_ex_channel_drv_config record{};
  fillSharedChannelFields(record, channel);
  record.busParams = snapshotBusParams(channel);
  record.modeCode = modeCode(channel, channel.connectedBusType);

  kcanGetTransceiverName(static_cast<uint16_t>(channel.transceiverType), record.transceiverName);
  const TransceiverWords words = transceiverWords(channel);
  record.transceiverFlags = words.flags;
  std::ranges::copy(words.electricalData, record.electricalData);
  record.rate = words.rate;
  return record;
}
