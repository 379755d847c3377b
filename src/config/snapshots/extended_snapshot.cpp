// The extended snapshot: devices and channels, in arrays and record sizes of the caller's choice.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "config/reported_values.h"
#include "config/snapshots/extended_records.h"
#include "core/clock_list.h"
#include "core/export_frame.h"
#include "core/version.h"
#include "remote/remote_channel_list.h"

namespace {

using Header = s_qz_ex_drv_config_header;
using Device = s_qz_ex_device_drv_config;
using Channel = s_qz_ex_channel_drv_config;

struct Counts {
  uint32_t devices;
  uint32_t channels;
};

// An array of the caller's. Its records may be shorter or longer than ours, and need not be
// aligned.
struct CallerArray {
  void* records;
  uint32_t recordSize;
  uint32_t capacity;
};

struct SnapshotRequest {
  void* header;
  CallerArray devices;
  CallerArray channels;
};

// Collects whole records, of which the caller's array gets as much as it has room for.
template <typename Record>
class RecordList {
 public:
  RecordList(const CallerArray& array, uint32_t available) : array_(array) {
    records_.reserve(std::min(available, array.capacity));
  }

  uint32_t count() const { return static_cast<uint32_t>(records_.size()); }
  bool isFull() const { return count() >= array_.capacity; }
  const Record& operator[](uint32_t index) const { return records_[index]; }
  void append(const Record& record) { records_.push_back(record); }

  // A link that does not lie inside the caller's record is left alone: a part of it would mislead.
  void setLink(uint32_t index, uint32_t Record::*link, uint32_t value) {
    Record& record = records_[index];
    const auto end = std::to_address(bytesOf(record.*link).end()) - bytesOf(record).data();
    if (end <= array_.recordSize) record.*link = value;
  }

  void copyToCaller() const {
    auto* target = static_cast<std::byte*>(array_.records);
    std::memset(target, 0, size_t{array_.capacity} * array_.recordSize);
    for (const Record& record : records_) {
      std::memcpy(target, &record, std::min<size_t>(sizeof record, array_.recordSize));
      target += array_.recordSize;
    }
  }

 private:
  CallerArray array_;
  std::vector<Record> records_;
};

// How many present channels of one device follow one another from `first` on.
uint32_t runLength(const KCanioChannelList& list, uint32_t first) {
  const DeviceKey device = deviceKeyOf(list.at(first));
  uint32_t end = first;
  while (list.at(end).present && deviceKeyOf(list.at(end)) == device) ++end;
  return end - first;
}

enum class Origin { local, remote };

class ExtendedSnapshot {
 public:
  ExtendedSnapshot(const SnapshotRequest& request, const Counts& available)
      : devices_(request.devices, available.devices),
        channels_(request.channels, available.channels) {}

  // Ends at the first channel or device that does not fit. The local list comes first.
  void kcanBuildExtendedDriverConfig(const KCanioChannelList& list, Origin origin) {
    std::optional<DeviceKey> currentDevice;
    for (uint32_t index = 0; index < list.count() && !channels_.isFull(); ++index) {
      const s_canio_channel& channel = list.at(index);
      if (!channel.present) {
        addAbsentChannel();
        continue;
      }
      if (deviceKeyOf(channel) != currentDevice) {
        if (devices_.isFull()) return;
        currentDevice = deviceKeyOf(channel);
        addDevice(channel, runLength(list, index), origin);
      }
      addChannel(channel, origin);
    }
  }

  Counts counts() const { return {devices_.count(), channels_.count()}; }

  void copyToCaller() const {
    devices_.copyToCaller();
    channels_.copyToCaller();
  }

 private:
  void addDevice(const s_canio_channel& firstChannel, uint32_t channelCount, Origin origin) {
    Device record = extendedDeviceRecord(firstChannel);
    record.firstChannel = channels_.count();
    record.channelCount = channelCount;
    record.firstAttachedDevice = NO_RECORD;
    record.isRemote = origin == Origin::remote;
    if (origin == Origin::remote)
      kcanLinkAttachedDevice(firstChannel.parentChannelIndex, devices_.count());
    devices_.append(record);
  }

  void addAbsentChannel() {
    Channel record{};
    record.channelIndex = channels_.count();
    record.deviceIndex = NO_RECORD;
    channels_.append(record);
  }

  void addChannel(const s_canio_channel& channel, Origin origin) {
    Channel record = extendedChannelRecord(channel);
    record.channelIndex = origin == Origin::local ? channels_.count() : channel.parentChannelIndex;
    record.deviceIndex = devices_.count() - 1;
    record.attachedChannel = NO_RECORD;
    if (origin == Origin::remote && channel.parentChannelIndex < channels_.count())
      channels_.setLink(channel.parentChannelIndex, &Channel::attachedChannel, channels_.count());
    channels_.append(record);
  }

  // The device whose range of channels holds that one. A range ends at the first gap.
  std::optional<uint32_t> deviceHolding(uint32_t channelIndex) const {
    if (channelIndex >= channels_.count()) return std::nullopt;
    const uint32_t index = channels_[channelIndex].deviceIndex;
    if (index == NO_RECORD) return std::nullopt;
    if (channelIndex - devices_[index].firstChannel >= devices_[index].channelCount)
      return std::nullopt;
    return index;
  }

  // A remote device that no channel carries counts for the last device that has attached ones.
  void kcanLinkAttachedDevice(uint32_t carryingChannel, uint32_t newDevice) {
    const std::optional<uint32_t> carrier =
        carryingChannel != NO_CHANNEL ? deviceHolding(carryingChannel) : lastCarrier_;
    if (!carrier) return;
    const Device& device = devices_[*carrier];
    if (device.firstAttachedDevice == NO_RECORD)
      devices_.setLink(*carrier, &Device::firstAttachedDevice, newDevice);
    devices_.setLink(*carrier, &Device::attachedDeviceCount, device.attachedDeviceCount + 1);
    lastCarrier_ = std::max(lastCarrier_.value_or(0), *carrier);
  }

  RecordList<Device> devices_;
  RecordList<Channel> channels_;
  std::optional<uint32_t> lastCarrier_;
};

// An absent channel does not end a device.
Counts kcanCountDevices(const KCanioChannelList& list) {
  Counts counts{0, list.count()};
  std::optional<DeviceKey> currentDevice;
  for (const s_canio_channel& channel : list) {
    if (!channel.present || deviceKeyOf(channel) == currentDevice) continue;
    currentDevice = deviceKeyOf(channel);
    ++counts.devices;
  }
  return counts;
}

Counts countLocalAndRemote() {
  const Counts local = kcanCountDevices(channelList());
  const Counts remote = kcanCountDevices(remoteChannelList());
  return {local.devices + remote.devices, local.channels + remote.channels};
}

void writeHeader(void* target, const Counts& counts) {
  const Header header{.dllVersion = LIBRARY_VERSION,
                      .deviceCount = counts.devices,
                      .channelCount = counts.channels,
                      .deviceRecordSize = sizeof(Device),
                      .channelRecordSize = sizeof(Channel),
                      .dllBuildTime = kcanGetDllBuildTime(),
                      .reserved = {}};
  std::memcpy(target, &header, sizeof header);
}

QZstatus answerSizeQuery(const SnapshotRequest& request) {
  TRACE_PLAIN(INIT,
              "kcanExGetDriverConfig called with parameters (channelCount:%d, deviceCount:%d)\n",
              request.channels.capacity, request.devices.capacity);
  buildRemoteChannelList();
  writeHeader(request.header, countLocalAndRemote());
  return QZ_ERR_INSUFFICIENT_BUFFER;
}

bool arraysAreUsable(const CallerArray& devices, const CallerArray& channels) {
  if (devices.records == nullptr || channels.records == nullptr) {
    TRACE_PLAIN(INIT, "ERROR: kcanExGetDriverConfig called with invalid parameter (%p, %p)!\n",
                devices.records, channels.records);
    return false;
  }
  if (devices.recordSize == 0 || channels.recordSize == 0) {
    TRACE_PLAIN(INIT,
                "ERROR: kcanExGetDriverConfig called with invalid parameter (deviceCfgSize:%d, "
                "channelCfgSize:%d)!\n",
                devices.recordSize, channels.recordSize);
    return false;
  }
  return true;
}

QZstatus kcanExGetDriverConfig(const SnapshotRequest& request) {
  const auto& [header, devices, channels] = request;
  if (devices.capacity == 0 || channels.capacity == 0) return answerSizeQuery(request);
  if (!arraysAreUsable(devices, channels)) return QZ_ERR_WRONG_PARAMETER;
  TRACE_PLAIN(INIT,
              "kcanExGetDriverConfig, application requests (channelCount:%d, channelCfgSize:%d, "
              "deviceCount:%d, deviceCfgSize:%d)\n",
              channels.capacity, channels.recordSize, devices.capacity, devices.recordSize);
  buildRemoteChannelList();
  tsCoreUpdateClockList();

  ExtendedSnapshot snapshot(request, countLocalAndRemote());
  snapshot.kcanBuildExtendedDriverConfig(channelList(), Origin::local);
  const Counts localCounts = snapshot.counts();
  snapshot.kcanBuildExtendedDriverConfig(remoteChannelList(), Origin::remote);

  // The header first: in the block of version 2, the devices begin inside its reserved bytes.
  writeHeader(header, localCounts);
  snapshot.copyToCaller();
  return QZ_SUCCESS;
}

}  // namespace

QZstatus qzGetDriverConfigEx(s_qz_ex_drv_config_header* header, void* devices,
                             uint32_t deviceRecordSize, void* channels,
                             uint32_t channelRecordSize) {
  const ApiLock lock;
  QZstatus status = QZ_ERR_WRONG_PARAMETER;
  if (header != nullptr) {
    const SnapshotRequest request{header,
                                  {devices, deviceRecordSize, header->deviceCount},
                                  {channels, channelRecordSize, header->channelCount}};
    status = callGuarded(kcanExGetDriverConfig, request);
  }
  TRACE(QZ_INIT, "qzapi: qzGetDriverConfigEx, stat: %d\n", status);
  return status;
}

QZstatus qzGetDriverConfig2(s_qz_drv_config_block2* block) {
  const ApiLock lock;
  QZstatus status = QZ_ERR_WRONG_PARAMETER;
  if (block != nullptr) {
    const SnapshotRequest request{
        block,
        {block->device, QZ_CONFIG2_DEVICE_SIZE, QZ_CONFIG2_MAX_DEVICES},
        {block->channel, QZ_CONFIG2_CHANNEL_SIZE, QZ_CONFIG2_MAX_CHANNELS}};
    status = callGuarded(kcanExGetDriverConfig, request);
  }
  TRACE(QZ_INIT, "qzapi: qzGetDriverConfig2, stat: %d\n", status);
  return status;
}
