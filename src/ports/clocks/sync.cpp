#include "ports/clocks/sync.h"

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "ports/channel_port/senders.h"

namespace {

QZstatus kcanGetChannelTime(uint32_t portHandle, uint64_t selector, uint64_t* time) {
  if (time == nullptr) return QZ_ERR_WRONG_PARAMETER;
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr) return QZ_ERR_INVALID_PORT;
  if (port->checkSelector(selector) != QZ_SUCCESS) return QZ_ERR_INVALID_ACCESS;

  QZstatus status = QZ_ERROR;
  for (const auto [index, channel] : port->select(selector))
    status = canio_channel_time(channel.handle, *time);
  return status;
}

bool readSyncTimeOfAnyChannel(uint64_t& time) {
  for (s_canio_channel& record : channelList()) {
    if (!record.present) continue;
    const OpenChannel channel(record);
    if (channel && canio_sync_time(channel.handle(), time) == QZ_SUCCESS) return true;
  }
  return false;
}

bool readSyncTimeOfPort(KCanIoPort* port, uint64_t& time) {
  if (port == nullptr) return false;
  for (const auto [index, channel] : port->allChannels()) {
    if (canio_sync_time(channel.handle, time) == QZ_SUCCESS) return true;
  }
  return false;
}

QZstatus kcanGetSyncTime(uint32_t portHandle, uint64_t* time) {
  if (time == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const bool answered = ioPortIsReady(portHandle)
                            ? readSyncTimeOfPort(canIoPortGet(portHandle), *time)
                            : readSyncTimeOfAnyChannel(*time);
  return answered ? QZ_SUCCESS : QZ_ERR_NOT_IMPLEMENTED;
}

}  // namespace

QZstatus kcanGenerateSyncPulse(KCanIoPort& port, uint64_t selector) {
  return forAllSelectedChannels(
      &port, selector, [](const PortChannel& channel) { return canio_sync_pulse(channel.handle); });
}

QZstatus qzGenerateSyncPulse(uint32_t portHandle, uint64_t selector) {
  const ApiLock lock;
  const QZstatus status =
      callDriverInterface(portHandle, &KCommonDriverInterface::generateSyncPulse, selector);
  TRACE(QZ_INIT, "qzapi: qzGenerateSyncPulse PH: %d stat: %d access=0x%" PRIx64 "\n", portHandle,
        status, selector);
  return status;
}

QZstatus qzGetChannelTime(uint32_t portHandle, uint64_t selector, uint64_t* time) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanGetChannelTime, portHandle, selector, time);
  TRACE(QZ_INIT, "qzapi: qzGetChannelTime PH: %d stat: %d SyncTime=%" PRId64 "\n", portHandle,
        status, traceable(time));
  return status;
}

QZstatus qzGetSyncTime(uint32_t portHandle, uint64_t* time) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanGetSyncTime, portHandle, time);
  TRACE(QZ_INIT, "qzapi: qzGetSyncTime PH: %d stat: %d SyncTime=%" PRId64 "\n", portHandle, status,
        traceable(time));
  return status;
}
