#include "core/discovery/discovery.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/discovery/device_names.h"

namespace {

// One pass over the names. It indexes the records, so that a pass is not quadratic in them.
class Refresh {
 public:
  Refresh() {
    for (uint32_t index = 0; index < list_.count(); ++index) remember(index);
  }

  void update(s_canio_channel_name& node) {
    if (const std::optional<uint32_t> index = canio_find_channel_for_node(node)) {
      readAgain(*index, node);
    } else {
      appendIfItAnswers(node);
    }
  }

 private:
  using DeviceAndIndex = std::tuple<uint32_t, uint32_t, uint32_t>;

  DeviceAndIndex deviceAndIndex(uint32_t index) const {
    return {list_[index].hwType, list_[index].hwIndex, index};
  }

  void remember(uint32_t index) {
    byName_.emplace(ChannelKey{list_[index].deviceName, list_[index].interfaceChannel}, index);
    byDevice_.insert(deviceAndIndex(index));
  }

  // The channels of a device lie side by side. A record whose device has grown into its
  // neighbour's place is given up, and the device is appended anew.
  std::optional<uint32_t> canio_find_channel_for_node(const s_canio_channel_name& node) {
    const int64_t count = list_.count();
    const auto [first, last] = byName_.equal_range({node.name, node.interfaceChannel});
    for (auto candidate = first; candidate != last; ++candidate) {
      const uint32_t index = candidate->second;
      s_canio_channel& record = list_[index];
      const int64_t deviceEnd = int64_t{index} - record.hwChannel + node.channelCount;

      if (deviceEnd - 1 > count) {
        const s_canio_channel& lastRecord = list_[list_.count() - 1];
        if (lastRecord.isOnDeviceOf(record) && lastRecord.hwChannel >= record.hwChannel)
          return index;
        resetIfPresent(record);
        return std::nullopt;
      }
      const auto end = static_cast<uint32_t>(std::clamp<int64_t>(deviceEnd, 0, count));
      if (hasRoomForItsDevice(index, end)) {
        resetLostChannels(record, end);
        return index;
      }
      resetIfPresent(record);
    }
    return std::nullopt;
  }

  bool hasRoomForItsDevice(uint32_t index, uint32_t deviceEnd) const {
    for (uint32_t other = index + 1; other < deviceEnd; ++other) {
      if (!list_[other].isOnDeviceOf(list_[index]) && !list_[other].isOnDevice(0, 0)) return false;
    }
    return true;
  }

  void resetLostChannels(const s_canio_channel& device, uint32_t deviceEnd) {
    const auto first = byDevice_.lower_bound({device.hwType, device.hwIndex, deviceEnd});
    const auto last = byDevice_.upper_bound({device.hwType, device.hwIndex, NO_CHANNEL});
    for (auto lost = first; lost != last; ++lost) resetIfPresent(list_[std::get<2>(*lost)]);
  }

  static void resetIfPresent(s_canio_channel& record) {
    if (record.present) canio_reset_channel_record(record);
  }

  static bool readNew(s_canio_channel& record) {
    const OpenChannel channel(record, ChannelAccess::normal, OpenMark::marked);
    return channel && canio_get_channel_info(record) == QZ_SUCCESS;
  }

  void appendIfItAnswers(s_canio_channel_name& node) {
    s_canio_channel record;
    record.deviceName = node.name;
    record.instanceId = node.instanceId;
    record.interfaceChannel = node.interfaceChannel;
    record.isInterfaceChannel = node.source == s_canio_channel_name::Source::deviceInterface;
    record.timerEligible = node.timerEligible;
    record.openFlags = node.openFlags;
    if (!readNew(record)) return;

    node.channelCount = record.cardChannelCount;
    list_.append(std::move(record));
    remember(list_.count() - 1);
  }

  // False when the channel does not open. One that opens but does not answer stays as it was.
  static bool readKnown(s_canio_channel& record, s_canio_channel_name& node) {
    const OpenChannel channel(record, ChannelAccess::normal, OpenMark::marked);
    if (!channel) return false;
    record.instanceId = node.instanceId;
    canio_get_channel_info(record);
    record.timerEligible = node.timerEligible;
    // A record that is still absent knows no count, and a count of 0 would reset its neighbours.
    if (record.present) node.channelCount = record.cardChannelCount;
    return true;
  }

  void readAgain(uint32_t index, s_canio_channel_name& node) {
    s_canio_channel& record = list_[index];
    const DeviceAndIndex before = deviceAndIndex(index);
    record.openFlags = node.openFlags;
    if (!node.seen || !readKnown(record, node)) canio_reset_channel_record(record);

    if (deviceAndIndex(index) != before) {
      byDevice_.erase(before);
      byDevice_.insert(deviceAndIndex(index));
    }
  }

  KCanioChannelList& list_ = channelList();
  std::multimap<ChannelKey, uint32_t> byName_;  // Equal keys stay in the order of their indexes.
  std::set<DeviceAndIndex> byDevice_;
};

}  // namespace

bool canio_build_channel_list() {
  DeviceNames& names = deviceNames();
  canio_scan_channel_interfaces();
  if (!names.registryWasRead && !canio_build_channel_and_driver_name_list()) return false;
  names.registryWasRead = true;
  canio_build_nonpnp_names();

  Refresh refresh;
  for (s_canio_channel_name& node : names.channels) refresh.update(node);
  return true;
}
