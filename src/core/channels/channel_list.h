// The list of all channels that the process has ever seen. Under the API lock.
#pragma once

#include <algorithm>
#include <deque>
#include <string_view>

#include "core/channels/channel_record.h"
#include "core/channels/object_lookup.h"
#include "core/process_wide.h"

// A record's position is its channel index. Appending never moves a record, so pointers to the
// records of the global list, which only grows, stay valid until unload.
class KCanioChannelList : public IObjCore {
 public:
  uint32_t count() const { return static_cast<uint32_t>(records_.size()); }
  auto begin() { return records_.begin(); }
  auto end() { return records_.end(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

  // The index must be below `count`.
  s_canio_channel& operator[](uint32_t index) { return records_[index]; }
  // Past the end, a record that is not present.
  const s_canio_channel& at(uint32_t index) const {
    return index < count() ? records_[index] : absent_;
  }

  // The first present record that the predicate accepts, or null.
  template <typename Predicate>
  s_canio_channel* findPresent(Predicate accepts) {
    const auto found = std::ranges::find_if(
        records_, [&](const s_canio_channel& record) { return record.present && accepts(record); });
    return found != records_.end() ? &*found : nullptr;
  }

  void append(s_canio_channel record) { records_.push_back(std::move(record)); }

  ObjCoreResultPtr findByDevicePath(std::span<const DevicePathLevel> levels,
                                    uint32_t hwChannel) override;
  ObjCoreResultPtr findByArticleSerial(uint32_t hwType, const std::string& name, uint32_t article,
                                       uint32_t serial) override;
  void refresh() override;

 protected:
  std::deque<s_canio_channel> records_;

 private:
  s_canio_channel absent_;
};

inline KCanioChannelList& channelList() { return ProcessWide<KCanioChannelList>::get(); }

// Each finds the first present record with these identifiers, or null.
s_canio_channel* canio_find_channel_by_hw(uint32_t hwType, uint32_t hwIndex);
s_canio_channel* canio_find_channel_by_type_index(KCanioChannelList& list, uint32_t hwType,
                                                  uint32_t hwIndex);
s_canio_channel* canio_find_channel_by_type_index_channel(KCanioChannelList& list, uint32_t hwType,
                                                          uint32_t hwIndex, uint32_t hwChannel);

// Null past the end of the list.
LinChannelContext* canio_get_lin_context(uint32_t channelIndex);

// The transceiver type of a present channel, else 0.
uint32_t canio_get_channel_hw_field(uint32_t channelIndex);

// Whether the record is present and has that type, or a card name that normalises to `name`.
bool matchesHwTypeName(const s_canio_channel& record, uint32_t hwType, std::string_view name);

// Whether the record is that device's channel, or any of its channels for NO_CHANNEL.
bool matchesPathLevel(const s_canio_channel& record, const DevicePathLevel& level,
                      uint32_t hwChannel = NO_CHANNEL);
