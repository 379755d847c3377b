#include "ports/clocks/reset_clock.h"

#include <algorithm>
#include <limits>

#include "core/channels/channel_list.h"
#include "core/clock_list.h"
#include "core/export_frame.h"
#include "core/settings.h"

namespace {

constexpr uint32_t VIRTUAL_BUS_CLOCK = 0xFFFFFFFE;
// The one device with a device interface that is older than the time-synchronisation service.
constexpr uint32_t HW_TYPE_WITHOUT_LISTED_CLOCK = 45;

bool isAligned(const PortChannel& channel) {
  return !librarySettings().applicationTimeSync && supportsClockAlignment(channel);
}

// Whether the channels from `first` to `last` are all of one device, and so share its clock.
bool areOneDevice(uint32_t first, uint32_t last) {
  for (uint32_t index = first + 1; index <= last; ++index) {
    if (!channelList().at(index).isOnDeviceOf(channelList().at(first))) return false;
  }
  return true;
}

bool resetAndReadOffset(uint32_t index, PortChannel& channel) {
  if (canio_reset_clock(channel.handle) != QZ_SUCCESS) {
    TRACE(INIT, "kcanResetClock: canio_reset_clock for channel %d failed.\n", index);
    return false;
  }
  if (canio_get_clock_offset(channel.handle, channel.clockOffset) != QZ_SUCCESS) {
    TRACE(INIT, "kcanResetClock: canio_get_clock_offset for channel %d failed.\n", index);
    return false;
  }
  return true;
}

// Resets each device once. Answers the smallest offset among the channels that are aligned.
std::optional<uint64_t> resetDevices(KCanIoPort& port) {
  uint64_t smallestOffset = std::numeric_limits<uint64_t>::max();
  uint32_t previous = NO_CHANNEL;
  for (const auto [index, channel] : port.allChannels()) {
    if (hasRemoteFlag(channel)) continue;
    if (previous != NO_CHANNEL && areOneDevice(previous, index)) {
      channel.clockOffset = port.channel(previous).clockOffset;
    } else if (!resetAndReadOffset(index, channel)) {
      return std::nullopt;
    }
    if (isAligned(channel)) smallestOffset = std::min(smallestOffset, channel.clockOffset);
    previous = index;
  }
  return smallestOffset;
}

std::optional<uint32_t> clockKeyOf(PortChannel& channel) {
  if (channel.hwType == QZ_HW_TYPE_VIRTUAL) return VIRTUAL_BUS_CLOCK;
  if (uint32_t clockIndex = 0; findClockOfChannel(channel, clockIndex) == QZ_SUCCESS)
    return clockIndex;

  const bool mayBeUnlisted =
      !channel.isInterfaceChannel ||
      (channel.hwType == HW_TYPE_WITHOUT_LISTED_CLOCK && queueModeCapabilities(channel) == 0);
  if (!mayBeUnlisted) return std::nullopt;
  return deviceClockIndex(channel.hwType, channel.hwIndex);
}

}  // namespace

QZstatus findClockOfChannel(PortChannel& channel, uint32_t& clockIndex) {
  if (tsCoreFindClockById(channel.clockId, clockIndex) == QZ_SUCCESS) return QZ_SUCCESS;
  canio_get_clock_uuid(channel);
  return tsCoreFindClockById(channel.clockId, clockIndex);
}

QZstatus kcanResetClock(uint32_t portHandle) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  const std::optional<uint64_t> alignedOffset = resetDevices(*port);
  if (!alignedOffset) return QZ_ERROR;

  QZstatus status = QZ_SUCCESS;
  for (const auto [index, channel] : port->allChannels()) {
    if (hasRemoteFlag(channel)) continue;
    if (canio_set_clock_offset(channel.handle,
                               isAligned(channel) ? *alignedOffset : channel.clockOffset) !=
        QZ_SUCCESS) {
      TRACE(INIT, "kcanResetClock: canio_set_clock_offset for channel %d failed.\n", index);
      status = QZ_ERROR;
    }
  }
  return status;
}

QZstatus kcanCollectResetClocks(KCanIoPort& port, ResetClockMap& clocks) {
  for (const auto [index, channel] : port.allChannels()) {
    if (hasRemoteFlag(channel)) continue;
    const std::optional<uint32_t> key = clockKeyOf(channel);
    if (!key) return QZ_ERR_TS_CLOCK_NOT_FOUND;

    const ResetClockEntry ifFirst{.isVirtualClock = channel.hwType == QZ_HW_TYPE_VIRTUAL,
                                  .hasNoQueueModeCapability = queueModeCapabilities(channel) == 0};
    ResetClockEntry& entry = clocks.try_emplace(*key, ifFirst).first->second;
    entry.busTypes |= port.getBusType();
    entry.devices.push_back(channel.handle);
  }
  return QZ_SUCCESS;
}

QZstatus qzResetClock(uint32_t portHandle) {
  const ApiLock lock;
  const QZstatus status = callDriverInterface(portHandle, &KCommonDriverInterface::ResetClock);
  TRACE(QZ_INIT, "qzapi: qzResetClock   status=%d\n", status);
  return status;
}
