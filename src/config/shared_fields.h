// The fields that the extended snapshot and the configuration objects both have, under the same
// names but at different places.
#pragma once

#include "config/reported_values.h"
#include "core/version.h"

template <typename DeviceRecord>
void fillSharedDeviceFields(DeviceRecord& record, const s_canio_channel& firstChannel) {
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
  // NOLINTBEGIN(bugprone-signed-char-misuse): these four are signed numbers.
  record.cardByte288 = card.bytes288[0];
  record.cardByte289 = card.bytes288[1];
  record.cardByte290 = card.bytes288[2];
  record.cardByte291 = card.bytes288[3];
  // NOLINTEND(bugprone-signed-char-misuse)
  record.cardByte295 = card.byte295();
  record.cardWord296 = card.word296;
  record.cardWord300 = card.word300;
  record.cardWord308 = card.word308;
  record.cardWord316 = card.word316;
  record.cardWord324 = card.word324;
  record.cardWord328 = card.word328;
}

template <typename ChannelRecord>
void fillSharedChannelFields(ChannelRecord& record, const s_canio_channel& channel) {
  record.hwChannel = channel.hwChannel;
  record.infoVersion = channel.infoVersion;
  record.stateFlag = channelStateFlag(channel);
  record.capabilities = extendedCapabilities(channel);
  record.busCapabilities = channel.busCapabilities;
  record.busCapabilities2 = extendedBusCapabilities2(channel);
  record.connectedBusType = channel.connectedBusType;
  record.channelWord120 = channel.info.word120;
  record.transceiverType = channel.transceiverType;
  record.transceiverStatus = transceiverStatus(channel);
  record.transceiverVersion = transceiverVersion(channel);
}
