// From a channel's hardware identity to its index and its access mask.
#include "config/reported_values.h"
#include "core/channels/channel_list.h"
#include "core/discovery/discovery.h"
#include "core/export_frame.h"
#include "kqzapi/app_config.h"

namespace {

constexpr int32_t NOT_FOUND = -1;

bool matches(int32_t wanted, uint32_t value) {
  return wanted < 0 || static_cast<uint32_t>(wanted) == value;
}

int32_t kcanGetChannelIndex(int32_t hwType, int32_t hwIndex, int32_t hwChannel) {
  canio_build_channel_list();
  int32_t index = 0;
  for (const s_canio_channel& channel : channelList()) {
    const bool typeMatches =
        hwType < 0 ? channel.hwType != QZ_HW_TYPE_VIRTUAL : matches(hwType, channel.hwType);
    if (channel.present && typeMatches && matches(hwIndex, channel.hwIndex) &&
        matches(hwChannel, channel.hwChannel))
      return index;
    ++index;
  }
  return NOT_FOUND;
}

uint64_t kcanGetChannelMask(int32_t hwType, int32_t hwIndex, int32_t hwChannel) {
  return channelMaskOf(static_cast<uint32_t>(kcanGetChannelIndex(hwType, hwIndex, hwChannel)));
}

}  // namespace

int32_t qzGetChannelIndex(int32_t hwType, int32_t hwIndex, int32_t hwChannel) {
  const ApiLock lock;
  int32_t index = NOT_FOUND;
  callGuarded([&]() -> QZstatus {
    index = kcanGetChannelIndex(hwType, hwIndex, hwChannel);
    return QZ_SUCCESS;
  });
  TRACE(QZ_INIT, "qzapi: qzGetChannelIndex hwType: %d hwIndex: %d hwChannel: %d ChannelIndex: %d\n",
        hwType, hwIndex, hwChannel, index);
  return index;
}

uint64_t qzGetChannelMask(int32_t hwType, int32_t hwIndex, int32_t hwChannel) {
  const ApiLock lock;
  uint64_t mask = 0;
  callGuarded([&]() -> QZstatus {
    mask = kcanGetChannelMask(hwType, hwIndex, hwChannel);
    return QZ_SUCCESS;
  });
  TRACE(QZ_INIT,
        "qzapi: qzGetChannelMask hwType: %d hwIndex: %d hwChannel: %d ChannelMask: 0x%" PRIx64
        " \n",
        hwType, hwIndex, hwChannel, mask);
  return mask;
}
