// The channels of the devices that sit behind local devices. Under the API lock.
#pragma once

#include <string_view>

#include "core/channels/channel_list.h"

// Its records are never opened, and last until the next rebuild. Its look-ups answer the local
// channel that carries the remote one.
class KCanioRemoteChannelList final : public KCanioChannelList {
 public:
  void clear() { records_.clear(); }

  // Takes two levels: the carrying device, then the remote one.
  ObjCoreResultPtr findByDevicePath(std::span<const DevicePathLevel> levels,
                                    uint32_t hwChannel) override;
  ObjCoreResultPtr findByArticleSerial(uint32_t hwType, const std::string& name, uint32_t article,
                                       uint32_t serial) override;
  void refresh() override {}
};

inline KCanioRemoteChannelList& remoteChannelList() {
  return ProcessWide<KCanioRemoteChannelList>::get();
}

// Rediscovers the local channels, and asks those that carry remote ones. A carrier that does not
// answer adds nothing.
void buildRemoteChannelList();

// Tells a carrying device of an application-channel assignment. `keyPath` is below "Software".
QZstatus remoteSetApplConfig(s_canio_channel& carrier, std::string_view keyPath, uint32_t hwType,
                             uint32_t hwIndex, uint32_t hwChannel);
