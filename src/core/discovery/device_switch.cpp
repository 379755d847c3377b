#include "core/discovery/device_switch.h"

#include "core/channels/channel_list.h"
#include "core/discovery/discovery.h"
#include "platform/clock.h"
#include "platform/device_tree.h"

using platform::ConfigResult;

namespace {

constexpr int DISABLE_ATTEMPTS = 10;
constexpr int ENABLE_ATTEMPTS = 30;
constexpr uint32_t ATTEMPT_PAUSE_MS = 100;
constexpr int EFFECT_CHECKS = 60;
constexpr uint32_t EFFECT_PAUSE_MS = 500;

// Keeps the device disabled when Windows restarts.
constexpr uint32_t DISABLE_PERSISTENTLY = 8;

QZstatus statusOf(ConfigResult result) {
  if (result == ConfigResult::success) return QZ_SUCCESS;
  return result == ConfigResult::accessDenied ? QZ_ERR_INVALID_ACCESS : QZ_ERR_HW_NOT_READY;
}

// A device that is busy refuses for a while. Lack of rights will not pass.
template <typename Attempt>
QZstatus retry(int attempts, Attempt attempt) {
  QZstatus status = attempt();
  while (--attempts > 0 && status != QZ_SUCCESS && status != QZ_ERR_INVALID_ACCESS) {
    platform::sleepFor(ATTEMPT_PAUSE_MS);
    status = attempt();
  }
  return status;
}

QZstatus disableNode(const char* instanceId) {
  platform::DeviceNode node{};
  if (platform::locateDeviceNode(instanceId, node) != ConfigResult::success)
    return QZ_ERR_HW_NOT_PRESENT;
  return retry(DISABLE_ATTEMPTS,
               [&] { return statusOf(platform::disableDeviceNode(node, DISABLE_PERSISTENTLY)); });
}

QZstatus enableNode(const char* instanceId) {
  return retry(ENABLE_ATTEMPTS, [&] {
    platform::DeviceNode node{};
    if (platform::locateDeviceNode(instanceId, node) != ConfigResult::success)
      return QZ_ERR_HW_NOT_PRESENT;
    return statusOf(platform::enableDeviceNode(node));
  });
}

QZstatus switchDevice(uint32_t channelIndex, bool enable) {
  if (channelIndex >= channelList().count()) return SWITCH_NO_SUCH_CHANNEL;
  canio_build_channel_list();
  const s_canio_channel& record = channelList()[channelIndex];
  if (record.present == enable) return SWITCH_ALREADY_DONE;
  if (record.instanceId.empty()) return SWITCH_NO_DEVICE_NODE;

  const QZstatus status =
      enable ? enableNode(record.instanceId.c_str()) : disableNode(record.instanceId.c_str());
  if (status != QZ_SUCCESS) return status;
  for (int check = 0; check < EFFECT_CHECKS; ++check) {
    canio_build_channel_list();
    platform::sleepFor(EFFECT_PAUSE_MS);
    if (record.present == enable) return QZ_SUCCESS;
  }
  return SWITCH_HAD_NO_EFFECT;
}

}  // namespace

QZstatus canio_disable_device(uint32_t channelIndex) { return switchDevice(channelIndex, false); }

QZstatus canio_enable_device(uint32_t channelIndex) { return switchDevice(channelIndex, true); }
