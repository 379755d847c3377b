// The classic snapshot: one fixed block for the first 64 channels of a list.
#include "config/reported_values.h"
#include "config/snapshots/snapshot_bus_params.h"
#include "core/channels/channel_list.h"
#include "core/clock_list.h"
#include "core/export_frame.h"
#include "core/transceivers.h"
#include "core/version.h"
#include "kqzapi/snapshot.h"
#include "remote/remote_channel_list.h"

namespace {

using Entry = s_qz_classic_channel_drv_config;

void describeDevice(Entry& entry, const s_canio_channel& channel) {
  entry.hwType = static_cast<uint8_t>(channel.hwType);
  entry.hwIndex = static_cast<uint8_t>(channel.hwIndex);
  entry.serialNumber = channel.serialNumber;
  entry.articleNumber = channel.articleNumber;
  entry.version0 = versionToDword(channel.version0);
  entry.version1 = versionToDword(channel.version1);
  entry.version2 = versionToDword(channel.version2);
  entry.version3 = versionToDword(channel.version3);
  entry.cardVersionWord = channel.cardVersionWord;
  entry.cardRates = channel.cardRates;
  entry.cardWord256 = channel.card.word256;
  entry.cardWord260 = static_cast<uint8_t>(channel.card.word260);
  entry.cardWord280 = channel.card.word280;
}

void describeChannel(Entry& entry, const s_canio_channel& channel) {
  copyText(entry.name, channel.channelName);
  entry.hwChannel = static_cast<uint8_t>(channel.hwChannel);
  entry.capabilities = classicCapabilities(channel);
  entry.busCapabilities =
      classicBusCapabilities2(channel) << 16 | (channel.busCapabilities & 0xFFFF);
  entry.stateFlag = channelStateFlag(channel);
  entry.connectedBusType = channel.connectedBusType;
  entry.busParams = snapshotBusParams(channel);
  entry.infoVersion = channel.infoVersion;
  entry.modeCode = static_cast<uint8_t>(modeCode(channel, channel.connectedBusType));
  entry.channelWord68 = channel.info.word68;
  entry.channelWord70 = channel.info.word70;
  entry.channelWord116 = channel.info.word116;
  entry.channelWord120 = channel.info.word120;
  entry.channelWord124 = static_cast<uint8_t>(channel.info.word124);
  entry.channelWord128 = static_cast<uint16_t>(channel.info.word128);
  entry.channelWord132 = static_cast<uint8_t>(channel.info.word132);
}

void describeTransceiver(Entry& entry, const s_canio_channel& channel) {
  entry.transceiverType = static_cast<uint16_t>(channel.transceiverType);
  kcanGetTransceiverName(entry.transceiverType, entry.transceiverName);

  const TransceiverWords words = transceiverWords(channel);
  const auto& data = words.electricalData;
  entry.transceiverFlags = words.flags;
  entry.electricalData0 = data[0] / 1000;
  entry.electricalData1 = static_cast<uint8_t>(data[1] / 1000);
  entry.electricalData2 = static_cast<uint8_t>(data[2] / 1000);
  entry.electricalData3 = static_cast<uint16_t>(data[3] / 10);
  entry.electricalData4 = static_cast<uint16_t>(data[4] / 10);
  entry.electricalData5 = data[5];
  entry.electricalData6 = static_cast<uint16_t>(data[6]);
  entry.electricalData7 = static_cast<uint16_t>(data[7]);
}

void setChannelIndex(Entry& entry, uint32_t index) {
  entry.channelIndex = static_cast<uint8_t>(std::min(index, QZ_CLASSIC_NO_CHANNEL));
  entry.channelMask = channelMaskOf(index);
}

void kcanFillDriverConfig(s_qz_classic_drv_config& config, const KCanioChannelList& list) {
  std::memset(&config, 0, sizeof config);
  config.dllVersion = versionToDword(LIBRARY_VERSION);
  const uint32_t count = std::min(list.count(), uint32_t{QZ_CLASSIC_MAX_CHANNELS});
  config.channelCount = count;
  for (uint32_t index = 0; index < count; ++index) {
    Entry& entry = config.channel[index];
    setChannelIndex(entry, index);
    const s_canio_channel& channel = list.at(index);
    if (!channel.present) continue;
    describeDevice(entry, channel);
    describeChannel(entry, channel);
    describeTransceiver(entry, channel);
  }
}

QZstatus kcanGetDriverConfig(s_qz_classic_drv_config* config) {
  if (config == nullptr) return QZ_ERR_WRONG_PARAMETER;
  buildRemoteChannelList();
  tsCoreUpdateClockList();
  kcanFillDriverConfig(*config, channelList());
  return QZ_SUCCESS;
}

QZstatus getRemoteDriverConfig(s_qz_classic_drv_config* config) {
  if (config == nullptr) return QZ_ERR_WRONG_PARAMETER;
  buildRemoteChannelList();
  kcanFillDriverConfig(*config, remoteChannelList());
  config->dllVersion = 0;
  // An application reaches a remote channel through the local one that carries it.
  for (uint32_t index = 0; index < config->channelCount; ++index)
    setChannelIndex(config->channel[index], remoteChannelList()[index].parentChannelIndex);
  return config->channelCount != 0 ? QZ_SUCCESS : QZ_ERR_HW_NOT_PRESENT;
}

}  // namespace

QZstatus qzGetDriverConfig(s_qz_classic_drv_config* config) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanGetDriverConfig, config);
  TRACE(QZ_INIT, "qzapi: qzGetDriverConfig, stat: %d\n", status);
  return status;
}

QZstatus qzGetRemoteDriverConfig(s_qz_classic_drv_config* config) {
  const ApiLock lock;
  return callGuarded(getRemoteDriverConfig, config);
}
