#include "config/snapshots/extended_records.h"

#include <algorithm>

#include "config/reported_values.h"
#include "config/snapshots/snapshot_bus_params.h"
#include "core/text.h"
#include "core/transceivers.h"
#include "core/version.h"

s_qz_ex_device_drv_config extendedDeviceRecord(const s_canio_channel& firstChannel) {
  s_qz_ex_device_drv_config record{};
  copyText(record.name, firstChannel.cardName);
  record.hwType = firstChannel.hwType;
  record.hwIndex = firstChannel.hwIndex;
  record.serialNumber = firstChannel.serialNumber;
  record.articleNumber = firstChannel.articleNumber;
  record.version0 = firstChannel.version0;
  record.version1 = firstChannel.version1;
  record.version2 = firstChannel.version2;
  record.version3 = firstChannel.version3;
  record.cardVersionWord = firstChannel.cardVersionWord;
  record.cardRates = firstChannel.cardRates;
  record.channelWord132 = static_cast<int32_t>(firstChannel.info.word132);

  const CardInformation& card = firstChannel.card;
  record.cardVersion256 = packVersionFromDword(card.word256);
  record.cardWord260 = card.word260;
  record.cardVersion268 = packVersionFromDword(card.word268);
  record.cardVersion272 = packVersionFromDword(card.word272);
  record.cardWord276 = reportedCardWord276(card);
  record.cardVersion280 = packVersionFromDword(card.word280);
  record.cardWord284 = card.word284;
  record.cardByte288 = card.bytes288[0];
  record.cardByte289 = card.bytes288[1];
  record.cardByte290 = card.bytes288[2];
  record.cardByte291 = card.bytes288[3];
  record.cardByte295 = card.byte295();
  record.cardWord296 = card.word296;
  record.cardWord300 = card.word300;
  record.cardWord308 = card.word308;
  record.cardWord316 = card.word316;
  record.cardWord324 = card.word324;
  record.cardWord328 = card.word328;
  return record;
}

s_qz_ex_channel_drv_config extendedChannelRecord(const s_canio_channel& channel) {
  s_qz_ex_channel_drv_config record{};
  record.hwChannel = channel.hwChannel;
  record.infoVersion = channel.infoVersion;
  record.stateFlag = channelStateFlag(channel);
  record.capabilities = extendedCapabilities(channel);
  record.busCapabilities = channel.busCapabilities;
  record.busCapabilities2 = extendedBusCapabilities2(channel);
  record.connectedBusType = channel.connectedBusType;
  record.busParams = snapshotBusParams(channel);
  record.modeCode = modeCode(channel, channel.connectedBusType);
  record.channelWord120 = channel.info.word120;

  kcanGetTransceiverName(static_cast<uint16_t>(channel.transceiverType), record.transceiverName);
  record.transceiverType = channel.transceiverType;
  record.transceiverStatus = transceiverStatus(channel);
  record.transceiverVersion = transceiverVersion(channel);
  const TransceiverWords words = transceiverWords(channel);
  record.transceiverFlags = words.flags;
  std::ranges::copy(words.electricalData, record.electricalData);
  record.rate = words.rate;
  return record;
}
