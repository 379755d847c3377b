// Options that are read from the local device as which a remote one appears.
#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "core/registry/registry.h"
#include "kqzapi/remote.h"
#include "ports/channel_port/senders.h"

namespace {

constexpr uint32_t REMOTE_IOCTL_GET_QUEUE_NOTIFY_MODE = 0xB000383C;

QZstatus remoteGetApplConfigAutoAdjustment(uint32_t hwType, uint32_t hwIndex, uint32_t& disabled) {
  disabled = 0;
  s_canio_channel* record = canio_find_channel_by_hw(hwType, hwIndex);
  if (record == nullptr) return QZ_ERR_INVALID_ACCESS;
  const OpenChannel channel(*record);
  if (!channel) return QZ_ERROR;
  KCanioRegistry registry(channel.handle(), "Hardware", "USBClient", "AppChannelAdjustmentDisabled",
                          /*forDevice=*/true);
  return registry.readDword(&disabled) ? QZ_SUCCESS : QZ_ERROR;
}

QZstatus getQueueNotifyMode(uint32_t portHandle, uint64_t accessMask,
                            s_qz_queue_notify_mode& mode) {
  uint32_t returned = 0;
  const QZstatus status = canIoPortIoctl(
      portHandle, accessMask, fetching(REMOTE_IOCTL_GET_QUEUE_NOTIFY_MODE, mode), &returned);
  return status == QZ_SUCCESS && returned != sizeof mode ? QZ_ERR_INVALID_SIZE : status;
}

}  // namespace

QZstatus qzRemoteGetApplConfigAutoAdjustment(uint32_t hwType, uint32_t hwIndex,
                                             uint32_t* disabled) {
  if (disabled == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(remoteGetApplConfigAutoAdjustment, hwType, hwIndex, *disabled);
}

QZstatus qzGetQueueNotifyMode(uint32_t portHandle, uint64_t accessMask,
                              s_qz_queue_notify_mode* mode) {
  if (mode == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(getQueueNotifyMode, portHandle, accessMask, *mode);
}
