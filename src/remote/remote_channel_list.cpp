#include "remote/remote_channel_list.h"

#include <algorithm>
#include <memory>

#include "core/channels/channel_capabilities.h"
#include "core/channels/channel_open.h"
#include "core/discovery/discovery.h"
#include "core/trace.h"
#include "platform/last_error.h"

namespace {

constexpr uint32_t REMOTE_IOCTL_GET_DRIVER_CONFIG = 0xB0003804;
constexpr uint32_t REMOTE_IOCTL_SET_APPL_CONFIG = 0xB0003808;

using s_remote_channel_config = ChannelReplies;

struct RemoteDriverConfig {
  uint32_t numberOfChannels;
  uint32_t word4;
  s_remote_channel_config channels[64];
};
static_assert(sizeof(RemoteDriverConfig) == 46344);

struct s_remote_appl_config_request {
  char keyPath[256];
  uint32_t hwIndex;
  uint32_t hwChannel;
  uint32_t hwType;
};
static_assert(sizeof(s_remote_appl_config_request) == 268);

bool carriesRemoteChannels(const s_canio_channel& channel) {
  return channel.present &&
         ((hasRemoteFlag(channel) && carrierKind(channel) == 2) || hasBit(channel.info.word52, 30));
}

// Blanks the values that only hold for a channel whose driver runs on this computer.
ChannelReplies withoutLocalValues(ChannelReplies replies) {
  CardInformation& card = replies.card;
  std::ranges::fill(card.driverFileName, '\0');
  std::ranges::fill(card.text124, '\0');
  std::ranges::fill(card.bytes204, 0);
  card.channelCount = card.word104 = card.word108 = card.word120 = card.word252 = card.word340 = 0;

  ChannelInformation& info = replies.channel;
  info.chipType = 0;
  info.word52 &= ~(1U << 8 | 1U << 9 | 1U << 30);
  info.word56 &= ~(1U << 2 | 1U << 3);
  info.word140 &= ~(1U << 5);
  return replies;
}

s_canio_channel remoteRecordOf(const s_remote_channel_config& entry) {
  s_canio_channel record;
  fillChannelRecord(record, withoutLocalValues(entry));
  record.card.word284 &= 0xFF;
  record.serialNumber = entry.channel.word60;
  record.outputMode = entry.outputMode;
  record.busParams = reportedBusParams(entry.channel);
  record.txAckMode = 0;
  return record;
}

// One past the last of the local channels that follow the carrier on its device.
uint32_t endOfRun(uint32_t carrierIndex) {
  KCanioChannelList& locals = channelList();
  uint32_t end = carrierIndex + 1;
  while (end < locals.count() && locals[end].hwType == locals[carrierIndex].hwType &&
         locals[end].hwChannel > locals[end - 1].hwChannel)
    ++end;
  return end;
}

// Null when the carrier does not answer.
std::unique_ptr<RemoteDriverConfig> readRemoteChannels(s_canio_channel& carrier) {
  const OpenChannel channel(carrier, ChannelAccess::normal, OpenMark::marked);
  if (!channel) {
    TRACE(STREAM_BASIC, "buildRemoteChannelList, could not open channel invalid handle %d\n",
          platform::lastError());
    return nullptr;
  }
  auto config = std::make_unique<RemoteDriverConfig>();
  const QZstatus status =
      canioIoctl(channel.handle(), exchanging(REMOTE_IOCTL_GET_DRIVER_CONFIG, *config));
  if (status != QZ_SUCCESS) {
    TRACE(STREAM_BASIC, "REMOTE_IOCTL_GET_DRIVER_CONFIG failed: error code 0x%x\n", status);
    return nullptr;
  }
  TRACE(STREAM_BASIC, "REMOTE_IOCTL_GET_DRIVER_CONFIG numberOfChannels returned:%d\n",
        config->numberOfChannels);
  return config;
}

// The remote channels lie on the local ones in order. A carrier with the remote flag is the link
// to the remote device itself, so they start behind it.
void appendRemoteChannels(const RemoteDriverConfig& config, uint32_t carrierIndex,
                          uint32_t deviceOrdinal) {
  KCanioChannelList& locals = channelList();
  const uint32_t end = endOfRun(carrierIndex);
  uint32_t parent = carrierIndex + (hasRemoteFlag(locals[carrierIndex]) ? 1 : 0);

  for (const s_remote_channel_config& entry : firstOf(config.channels, config.numberOfChannels)) {
    s_canio_channel record = remoteRecordOf(entry);
    record.remoteDeviceOrdinal = deviceOrdinal;
    record.parentChannelIndex = NO_CHANNEL;
    if (parent < end) {
      locals[parent].carriedHwType = record.hwType;
      record.parentChannelIndex = parent++;
    }
    remoteChannelList().append(std::move(record));
  }
}

// The present local channel that carries the remote one, or null.
s_canio_channel* parentOf(const s_canio_channel& remote) {
  if (!channelList().at(remote.parentChannelIndex).present) return nullptr;
  return &channelList()[remote.parentChannelIndex];
}

ObjCoreResultPtr parentResult(const s_canio_channel* remote) {
  return channelResult(remote != nullptr ? parentOf(*remote) : nullptr);
}

}  // namespace

ObjCoreResultPtr KCanioRemoteChannelList::findByDevicePath(std::span<const DevicePathLevel> levels,
                                                           uint32_t hwChannel) {
  if (levels.size() < 2) return channelResult(nullptr);
  return parentResult(findPresent([&](const s_canio_channel& remote) {
    const s_canio_channel* parent = parentOf(remote);
    return parent != nullptr && matchesPathLevel(*parent, levels[0]) &&
           matchesPathLevel(remote, levels[1], hwChannel);
  }));
}

ObjCoreResultPtr KCanioRemoteChannelList::findByArticleSerial(uint32_t hwType,
                                                              const std::string& name,
                                                              uint32_t article, uint32_t serial) {
  return parentResult(findPresent([&](const s_canio_channel& remote) {
    return remote.serialNumber == serial && remote.articleNumber == article &&
           matchesHwTypeName(remote, hwType, name) && parentOf(remote) != nullptr;
  }));
}

void buildRemoteChannelList() {
  remoteChannelList().clear();
  canio_build_channel_list();

  const s_canio_channel* lastCarrier = nullptr;
  uint32_t deviceOrdinal = 0;
  bool anyAnswered = false;
  for (uint32_t index = 0; index < channelList().count(); ++index) {
    s_canio_channel& carrier = channelList()[index];
    if (!carriesRemoteChannels(carrier)) continue;
    if (lastCarrier == nullptr || !carrier.isOnDeviceOf(*lastCarrier)) ++deviceOrdinal;
    lastCarrier = &carrier;

    if (const auto config = readRemoteChannels(carrier)) {
      appendRemoteChannels(*config, index, deviceOrdinal);
      anyAnswered = true;
    }
  }

  // The request can change what a carrier reports about its own channels.
  if (anyAnswered) {
    TRACE(STREAM_BASIC,
          "buildRemoteChannelList, streaming device found -> calling canio_build_channel_list() "
          "again!\n");
    canio_build_channel_list();
  }
}

QZstatus remoteSetApplConfig(s_canio_channel& carrier, std::string_view keyPath, uint32_t hwType,
                             uint32_t hwIndex, uint32_t hwChannel) {
  s_remote_appl_config_request request{{}, hwIndex, hwChannel, hwType};
  copyText(request.keyPath, std::string("Software\\").append(keyPath));

  const OpenChannel channel(carrier, ChannelAccess::normal, OpenMark::marked);
  if (!channel) {
    TRACE(STREAM_BASIC, "remoteSetApplConfig, could not open channel invalid handle %d\n",
          platform::lastError());
    return QZ_ERR_INVALID_HANDLE;
  }
  const QZstatus status =
      sendIgnoringReply(channel.handle(), REMOTE_IOCTL_SET_APPL_CONFIG, request);
  if (status == QZ_SUCCESS) return QZ_SUCCESS;
  TRACE(STREAM_BASIC, "REMOTE_IOCTL_SET_APPL_CONFIG failed: error code 0x%x\n", status);
  return QZ_ERR_NOT_IMPLEMENTED;
}
