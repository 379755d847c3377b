// Reading and replacing the default configuration of the device that a path names.

#include <cstring>

#include "config/paths/path_resolver.h"
#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "core/io/blob_block.h"
#include "kqzapi/config_blob.h"
#include "platform/clock.h"
#include "remote/device_list.h"
#include "remote/device_settings.h"
#include "remote/remote_channel_list.h"

namespace {

constexpr uint32_t CANIO_IOCTL_READ_DEFAULT_CONFIG = 0x800025E0;
constexpr uint32_t CANIO_IOCTL_WRITE_DEFAULT_CONFIG = 0x800025E4;
constexpr uint32_t CANIO_IOCTL_GET_DEFAULT_CONFIG_SIZE = 0x800025F0;

constexpr uint32_t EXCLUSIVE_OPEN_ATTEMPTS = 25;
constexpr uint32_t EXCLUSIVE_OPEN_PAUSE_MS = 25;

struct DefaultConfigHeader {
  uint32_t size;
};
static_assert(sizeof(DefaultConfigHeader) == 4);

using DefaultConfigBlock = BlobBlock<DefaultConfigHeader>;

// The size is 0 after a failure.
QZstatus defaultConfigGpbGetSize(s_canio_channel& channel, uint32_t& size) {
  const QZstatus status =
      sendToClosedChannel(channel, fetching(CANIO_IOCTL_GET_DEFAULT_CONFIG_SIZE, size));
  if (status != QZ_SUCCESS) size = 0;
  return status;
}

QZstatus defaultConfigGpbReadLocal(s_canio_channel& channel, uint32_t& size, void* buffer) {
  uint32_t blobSize = 0;
  QZstatus status = defaultConfigGpbGetSize(channel, blobSize);
  if (status == QZ_SUCCESS && (buffer == nullptr || size < blobSize))
    status = QZ_ERR_INSUFFICIENT_BUFFER;
  if (status != QZ_SUCCESS) {
    size = blobSize;
    return status;
  }
  if (size > DefaultConfigBlock::MAX_SIZE) return QZ_ERR_WRONG_PARAMETER;

  std::memset(buffer, 0, size);
  DefaultConfigBlock block({size});
  if (!block) return QZ_ERR_NO_RESOURCES;
  status = sendToClosedChannel(channel, block.request(CANIO_IOCTL_READ_DEFAULT_CONFIG));
  if (status != QZ_SUCCESS) return status;
  size = block.copyReplyTo(buffer);
  return QZ_SUCCESS;
}

// Only the open is repeated: a write that has reached the device is never sent twice.
QZstatus sendWhenReady(s_canio_channel& channel, const DeviceRequest& request) {
  for (uint32_t attempt = 0; attempt < EXCLUSIVE_OPEN_ATTEMPTS; ++attempt) {
    const OpenChannel open(channel, ChannelAccess::exclusive);
    if (open) return canioIoctl(open.handle(), request);
    if (open.status() != QZ_ERR_HW_NOT_READY) return open.status();
    platform::sleepFor(EXCLUSIVE_OPEN_PAUSE_MS);
  }
  return QZ_ERR_HW_NOT_READY;
}

QZstatus defaultConfigGpbWriteLocal(s_canio_channel& channel, uint32_t& size, const void* data) {
  uint32_t blobSize = 0;
  QZstatus status = defaultConfigGpbGetSize(channel, blobSize);
  if (status == QZ_SUCCESS && data == nullptr) status = QZ_ERR_INSUFFICIENT_BUFFER;
  if (status == QZ_SUCCESS && size > blobSize) status = QZ_ERR_INVALID_USER_BUFFER;
  if (status != QZ_SUCCESS) {
    size = blobSize;
    return status;
  }
  if (size > DefaultConfigBlock::MAX_SIZE) return QZ_ERR_WRONG_PARAMETER;

  DefaultConfigBlock block({size});
  if (!block) return QZ_ERR_NO_RESOURCES;
  block.fillFrom(data);
  return sendWhenReady(channel, block.request(CANIO_IOCTL_WRITE_DEFAULT_CONFIG));
}

// A device behind a local one is served by the driver of the local channel that carries it.
ObjCoreResultPtr resolveDevice(const char* path) {
  return resolveObjectPath(path, {&channelList(), &remoteChannelList(), &remoteDeviceList()});
}

QZstatus defaultConfigGpbRead(const char* path, uint32_t* size, void* buffer) {
  if (path == nullptr || size == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ObjCoreResultPtr device = resolveDevice(path);
  if (const auto* local = dynamic_cast<const KObjCoreCanioResult*>(device.get()))
    return defaultConfigGpbReadLocal(local->channel(), *size, buffer);
  if (const auto* remote = dynamic_cast<const KObjCoreRemoteResult*>(device.get()))
    return remoteDevSettingsCoreGPBRead(*remote, size, buffer);
  return QZ_ERR_WRONG_PARAMETER;
}

QZstatus defaultConfigGpbWrite(const char* path, uint32_t* size, const void* data) {
  if (path == nullptr || size == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ObjCoreResultPtr device = resolveDevice(path);
  if (const auto* local = dynamic_cast<const KObjCoreCanioResult*>(device.get()))
    return defaultConfigGpbWriteLocal(local->channel(), *size, data);
  if (const auto* remote = dynamic_cast<const KObjCoreRemoteResult*>(device.get()))
    return remoteDevSettingsCoreGPBWrite(*remote, size, data);
  return QZ_ERR_WRONG_PARAMETER;
}

}  // namespace

QZstatus qzDefaultConfigGPBRead(const char* path, uint32_t* size, void* buffer) {
  const ApiLock lock;
  return callGuarded(defaultConfigGpbRead, path, size, buffer);
}

QZstatus qzDefaultConfigGPBWrite(const char* path, uint32_t* size, const void* data) {
  const ApiLock lock;
  return callGuarded(defaultConfigGpbWrite, path, size, data);
}
