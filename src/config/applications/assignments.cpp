#include "config/applications/assignments.h"

#include <algorithm>
#include <optional>

#include "config/applications/application_keys.h"
#include "core/channels/channel_capabilities.h"
#include "core/export_frame.h"
#include "core/hardware_types.h"
#include "core/lookup_table.h"
#include "core/registry/registry.h"
#include "remote/remote_channel_list.h"

namespace {

// Some applications read their CAN assignments with this bus type.
constexpr uint32_t BUS_TYPE_OLD_CAN = 0x80000000;

constexpr uint32_t MAX_HW_CHANNELS = 256;
constexpr uint32_t MAX_HW_INDEXES = 64;
constexpr uint32_t NOT_STORED = 0xFFFFFFFF;

// Such a channel, or the remote one that it carries, is reached through a network and not a port.
bool kcanIsNetworkBasedChannel(const HardwareChannel& hardware, uint32_t busType) {
  if (!isOneOf(busType, {QZ_BUS_AFDX, QZ_BUS_ETHERNET})) return false;
  const s_canio_channel* local = canio_find_channel_by_type_index_channel(
      channelList(), hardware.hwType, hardware.hwIndex, hardware.hwChannel);
  if (local == nullptr) return false;
  if (isNetworkBased(*local)) return true;

  const s_canio_channel* carried = remoteChannelList().findPresent(
      [&](const auto& remote) { return &channelList().at(remote.parentChannelIndex) == local; });
  return carried != nullptr && isNetworkBased(*carried);
}

bool readAssignment(const char* key, HardwareChannel& hardware) {
  KCanioRegistry registry;
  return registry.readSoftwareDword(key, "hwChannel", NOT_STORED, &hardware.hwChannel) &&
         hardware.hwChannel < MAX_HW_CHANNELS &&
         registry.readSoftwareDword(key, "hwIndex", NOT_STORED, &hardware.hwIndex) &&
         hardware.hwIndex < MAX_HW_INDEXES &&
         registry.readSoftwareDword(key, "hwType", NOT_STORED, &hardware.hwType);
}

bool writeAssignment(const char* key, const HardwareChannel& hardware) {
  KCanioRegistry registry;
  return registry.writeSoftwareDword(key, "hwChannel", hardware.hwChannel) &&
         registry.writeSoftwareDword(key, "hwIndex", hardware.hwIndex) &&
         registry.writeSoftwareDword(key, "hwType", hardware.hwType);
}

// The type of the devices that a change concerns: the new one, or else the one that is given up.
std::optional<uint32_t> affectedHwType(const char* key, uint32_t newHwType) {
  if (newHwType != HW_TYPE_NONE) return newHwType;
  uint32_t stored = HW_TYPE_NONE;
  if (!KCanioRegistry().readSoftwareDword(key, "hwType", HW_TYPE_NONE, &stored))
    return std::nullopt;
  return stored;
}

QZstatus kcanSetApplConfig(const char* appName, uint32_t appChannel,
                           const HardwareChannel& hardware, uint32_t busType) {
  if (kcanIsNetworkBasedChannel(hardware, busType)) return QZ_ERR_NOT_SUPPORTED;
  if (busType == QZ_BUS_STREAM) return QZ_ERR_NOT_IMPLEMENTED;
  std::string key;
  const QZstatus status = kcanBuildApplConfigKey(key, appName, appChannel, busType);
  if (status != QZ_SUCCESS) return status;

  const std::optional<uint32_t> affected = affectedHwType(key.c_str(), hardware.hwType);
  if (!writeAssignment(key.c_str(), hardware)) return QZ_ERROR;

  // Devices that carry remote channels keep a copy. The assignment holds whether they take it or
  // not.
  for (s_canio_channel& channel : channelList()) {
    if (hasRemoteFlag(channel) && channel.hwType == affected)
      remoteSetApplConfig(channel, key, hardware.hwType, hardware.hwIndex, hardware.hwChannel);
  }
  return QZ_SUCCESS;
}

QZstatus kcanSetApplConfigCount(const char* appName, uint32_t count, uint32_t busType) {
  if (count > QZ_MAX_APP_CHANNELS) return QZ_ERR_WRONG_PARAMETER;
  if (isOneOf(busType, {BUS_TYPE_DEFAULT, QZ_BUS_STREAM})) return QZ_ERR_NOT_IMPLEMENTED;
  std::string key;
  QZstatus status = kcanBuildApplConfigKey(key, appName, LAST_APP_CHANNEL, busType);
  if (status != QZ_SUCCESS) return status;

  for (uint32_t channel = count; channel <= LAST_APP_CHANNEL; ++channel) {
    kcanBuildApplConfigKey(key, appName, channel, busType);
    if (!deleteApplicationKey(key)) return QZ_ERROR;
  }
  for (uint32_t channel = 0; channel < count && status == QZ_SUCCESS; ++channel) {
    HardwareChannel stored{};
    if (kcanGetApplConfig(appName, channel, stored, busType) != QZ_SUCCESS)
      status = kcanSetApplConfig(appName, channel, {}, busType);
  }
  return status;
}

}  // namespace

QZstatus kcanGetApplConfig(const char* appName, uint32_t appChannel, HardwareChannel& hardware,
                           uint32_t busType) {
  std::string key;
  const QZstatus status = kcanBuildApplConfigKey(key, appName, appChannel, busType);
  if (status != QZ_SUCCESS) return status;
  if (!readAssignment(key.c_str(), hardware)) return QZ_ERROR;
  if (kcanIsNetworkBasedChannel(hardware, busType)) hardware = {};
  return QZ_SUCCESS;
}

QZstatus qzGetApplConfig(const char* appName, uint32_t appChannel, uint32_t* hwType,
                         uint32_t* hwIndex, uint32_t* hwChannel, uint32_t busType) {
  if (appName == nullptr || hwType == nullptr || hwIndex == nullptr || hwChannel == nullptr)
    return QZ_ERR_WRONG_PARAMETER;
  if (busType == BUS_TYPE_OLD_CAN) busType = BUS_TYPE_DEFAULT;

  const ApiLock lock;
  HardwareChannel hardware{*hwType, *hwIndex, *hwChannel};  // What is not read stays as it is.
  const QZstatus status = callGuarded(kcanGetApplConfig, appName, appChannel, hardware, busType);
  *hwType = hardware.hwType;
  *hwIndex = hardware.hwIndex;
  *hwChannel = hardware.hwChannel;
  TRACE(QZ_INIT, "qzapi: qzGetApplConfig %s %d stat: %d Type=%d Index=%d Channel=%d\n", appName,
        appChannel, status, *hwType, *hwIndex, *hwChannel);
  return status;
}

QZstatus qzSetApplConfig(const char* appName, uint32_t appChannel, uint32_t hwType,
                         uint32_t hwIndex, uint32_t hwChannel, uint32_t busType) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanSetApplConfig, appName, appChannel,
                                      HardwareChannel{hwType, hwIndex, hwChannel}, busType);
  TRACE(QZ_INIT, "qzapi: qzSetApplConfig  stat: %d\n", status);
  return status;
}

QZstatus qzSetApplConfigCount(const char* appName, uint32_t count, uint32_t busType) {
  const ApiLock lock;
  return callGuarded(kcanSetApplConfigCount, appName, count, busType);
}
