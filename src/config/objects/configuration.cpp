/*
 * Stores the records of a configuration object and then joins them into a tree of pointers. The
 * add methods append the public part of a wrapper's record, and the find methods search what has
 * been stored. Linking is a separate step after the adding: it turns the indexes inside the
 * records into a first pointer and a count, or into a single pointer. Channels and devices are
 * joined by walking the arrays, networks and their parts by binary search, so both ways depend on
 * the order in which records were added.
 */
#include "config/objects/configuration.h"

#include <utility>

#include "config/paths/path_resolver.h"

namespace {

// A list is its first record and a count, so its members must have been added in a row.
template <typename Record>
void extendList(const Record*& first, uint32_t& count, const Record& member) {
  // The first member sets the pointer, later ones only raise the count. Members at 4, 5 and 6 give
  // a pointer to 4 and a count of 3; with a gap between them the list would take in a stranger.
  if (count++ == 0) first = &member;
}

// The records with that key. The builders add them in the order of their keys.
template <typename Record, typename Key, typename Projection>
void linkRun(const Record*& first, uint32_t& count, std::span<const Record> records, Key key,
             Projection keyOf) {
  // Both searches need records sorted by the key. For keys 0, 0, 1, 1, 1, 2 and key 1, begin is at
  // 2 and end at 5, which gives a count of 3.
  const auto begin = std::ranges::lower_bound(records, key, {}, keyOf);
  const auto end = std::ranges::upper_bound(records, key, {}, keyOf);
  // An empty run may begin at the end of the records, where there is nothing to point at.
  first = begin != end ? &*begin : nullptr;
  count = static_cast<uint32_t>(end - begin);
}

// Pairs compare by network first and then by segment, so the records must be sorted in that same
// order.
constexpr auto segmentOf = [](const auto& record) {
  return std::pair(record.networkIndex, record.segmentIndex);
};

}  // namespace

// Devices and channels

const s_qz_device_drv_config_v1& KDriverConfigurationT1::add(const DeviceWrapper& wrapper,
                                                             Visibility visibility) {
  return Devices::append(publicRecordOf(wrapper.record), visibility);
}

const s_qz_device_drv_config_v1* KDriverConfigurationT1::findByPath(const char* path) const {
  // The path is resolved by the channel list and not by this object, so a device known there but
  // not added here still gives null.
  const s_canio_channel* channel = findChannelByDevicePath(path);
  return channel != nullptr ? find(channel->hwType, channel->hwIndex) : nullptr;
}

const s_qz_device_drv_config_v1* KDriverConfigurationT1::find(uint32_t hwType,
                                                              uint32_t hwIndex) const {
  return Devices::findFirst([&](const s_qz_device_drv_config_v1& device) {
    return device.hwType == hwType && device.hwIndex == hwIndex;
  });
}

uint32_t KDriverConfigurationT1::indexOf(uint32_t hwType, uint32_t hwIndex) const {
  const s_qz_device_drv_config_v1* device = find(hwType, hwIndex);
  if (device == nullptr) return QZ_DRV_CONFIG_NO_INDEX;
  // Pointer subtraction works because the records lie in one array and find answers a pointer into
  // it.
  return static_cast<uint32_t>(device - Devices::all().data());
}

const s_qz_channel_drv_config_v1& KDriverConfigurationT1::add(const ChannelWrapper& wrapper,
                                                              const TsClockUuid& clockId,
                                                              Visibility visibility) {
  // Must come before the append, while the count is still the index that the new record will get.
  // Hidden channels leave no clock here.
  if (visibility == Visibility::visible) channelClocks_[Channels::count()] = clockId;
  return Channels::append(publicRecordOf(wrapper.record), visibility);
}

const s_qz_channel_drv_config_v1* KDriverConfigurationT1::find(uint32_t hwType, uint32_t hwIndex,
                                                               uint32_t hwChannel) const {
  const uint32_t deviceIndex = indexOf(hwType, hwIndex);
  // Without this return a missing device would match the channels that belong to none, as those
  // carry the same QZ_DRV_CONFIG_NO_INDEX.
  if (deviceIndex == QZ_DRV_CONFIG_NO_INDEX) return nullptr;
  return Channels::findFirst([&](const s_qz_channel_drv_config_v1& channel) {
    return channel.deviceIndex == deviceIndex && channel.hwChannel == hwChannel;
  });
}

void KDriverConfigurationT1::link() {
  // Makes linking repeatable. If the counts were not reset, a device with 2 channels would show 4
  // after a second run.
  for (s_qz_device_drv_config_v1& device : Devices::all()) {
    device.channels = nullptr;
    device.channelCount = 0;
    device.attachedDevices = nullptr;
    device.attachedDeviceCount = 0;
  }
  // Cleared too, because linkChannelsToCarriers fills this pointer only while it is null.
  for (s_qz_channel_drv_config_v1& channel : Channels::all()) channel.attachedChannel = nullptr;

  // Has to run before linkDevicesToCarriers, which looks at the first channel of each remote
  // device.
  linkChannelsToDevices();
  linkChannelsToCarriers();
  linkDevicesToCarriers();
}

void KDriverConfigurationT1::linkChannelsToDevices() {
  for (const s_qz_channel_drv_config_v1& channel : Channels::all()) {
    // Channels that belong to no device are passed over before their index is used as a subscript.
    if (channel.deviceIndex >= Devices::count()) continue;
    s_qz_device_drv_config_v1& device = Devices::all()[channel.deviceIndex];
    extendList(device.channels, device.channelCount, channel);
  }
}

void KDriverConfigurationT1::linkChannelsToCarriers() {
  const std::span<s_qz_channel_drv_config_v1> channels = Channels::all();
  for (size_t index = 0; index < channels.size(); ++index) {
    // A local channel names itself.
    if (channels[index].carrierIndex >= index) continue;
    // The carrier stands earlier in the array than the channel it carries, so this subscript is in
    // range.
    s_qz_channel_drv_config_v1& carrier = channels[channels[index].carrierIndex];
    // The first one wins: if channels 5 and 6 both name carrier 1, channel 1 points at 5.
    if (carrier.attachedChannel == nullptr) carrier.attachedChannel = &channels[index];
  }
}

// A remote device belongs to the device that carries its first channel.
void KDriverConfigurationT1::linkDevicesToCarriers() {
  for (const s_qz_device_drv_config_v1& device : Devices::all()) {
    if (device.isRemote == 0 || device.channels == nullptr) continue;
    if (device.channels->carrierIndex >= Channels::count()) continue;
    // Goes from the remote device to its first channel, from there to the carrying channel, and
    // then to the device that owns that one.
    const uint32_t carrierIndex = Channels::all()[device.channels->carrierIndex].deviceIndex;
    if (carrierIndex >= Devices::count()) continue;
    s_qz_device_drv_config_v1& carrier = Devices::all()[carrierIndex];
    extendList(carrier.attachedDevices, carrier.attachedDeviceCount, device);
  }
}

// Networks

void KDriverConfigurationT2::linkSwitches() {
  uint32_t networkIndex = 0;
  for (s_qz_network_drv_config_v1& network : Networks::all()) {
    // A network's key is its position in the array, so the networkIndex in the switches must count
    // networks from 0 in the order they were added.
    linkRun(network.switches, network.switchCount, switches().get(), networkIndex++,
            &s_qz_switch_drv_config_v1::networkIndex);
  }
}

void KDriverConfigurationT2::linkVirtualports() {
  for (s_qz_switch_drv_config_v1& segment : Switches::all()) {
    // The key is taken from the switch itself: the one for network 1, segment 0 gets the ports
    // that hold the pair (1, 0).
    linkRun(segment.virtualPorts, segment.virtualPortCount, virtualPorts().get(),
            segmentOf(segment), segmentOf);
  }
}

void KDriverConfigurationT2::linkMeasurementpoints() {
  for (s_qz_switch_drv_config_v1& segment : Switches::all()) {
    linkRun(segment.measurementPoints, segment.measurementPointCount, measurementPoints().get(),
            segmentOf(segment), segmentOf);
  }
}
