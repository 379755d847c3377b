#include "core/channels/channel_list.h"

#include "core/discovery/discovery.h"
#include "core/hardware_types.h"
#include "core/text.h"

ObjCoreResultPtr KCanioChannelList::findByDevicePath(std::span<const DevicePathLevel> levels,
                                                     uint32_t hwChannel) {
  if (levels.size() != 1) return channelResult(nullptr);
  return channelResult(findPresent([&](const s_canio_channel& record) {
    return matchesPathLevel(record, levels.front(), hwChannel);
  }));
}

ObjCoreResultPtr KCanioChannelList::findByArticleSerial(uint32_t hwType, const std::string& name,
                                                        uint32_t article, uint32_t serial) {
  return channelResult(findPresent([&](const s_canio_channel& record) {
    return record.articleNumber == article && record.serialNumber == serial &&
           matchesHwTypeName(record, hwType, name);
  }));
}

void KCanioChannelList::refresh() { canio_build_channel_list(); }

s_canio_channel* canio_find_channel_by_hw(uint32_t hwType, uint32_t hwIndex) {
  return canio_find_channel_by_type_index(channelList(), hwType, hwIndex);
}

s_canio_channel* canio_find_channel_by_type_index(KCanioChannelList& list, uint32_t hwType,
                                                  uint32_t hwIndex) {
  return list.findPresent(
      [&](const s_canio_channel& record) { return record.isOnDevice(hwType, hwIndex); });
}

s_canio_channel* canio_find_channel_by_type_index_channel(KCanioChannelList& list, uint32_t hwType,
                                                          uint32_t hwIndex, uint32_t hwChannel) {
  return list.findPresent([&](const s_canio_channel& record) {
    return record.isOnDevice(hwType, hwIndex) && record.hwChannel == hwChannel;
  });
}

LinChannelContext* canio_get_lin_context(uint32_t channelIndex) {
  return channelIndex < channelList().count() ? &channelList()[channelIndex].lin : nullptr;
}

uint32_t canio_get_channel_hw_field(uint32_t channelIndex) {
  const s_canio_channel& record = channelList().at(channelIndex);
  return record.present ? record.transceiverType : 0;
}

bool matchesHwTypeName(const s_canio_channel& record, uint32_t hwType, std::string_view name) {
  if (!record.present) return false;
  return (hwType != HW_TYPE_NONE && hwType == record.hwType) ||
         normalizedName(record.cardName) == name;
}

bool matchesPathLevel(const s_canio_channel& record, const DevicePathLevel& level,
                      uint32_t hwChannel) {
  return record.hwIndex == level.hwIndex &&
         (hwChannel == NO_CHANNEL || record.hwChannel == hwChannel) &&
         matchesHwTypeName(record, level.hwType, level.name);
}
