#include "ports/can/acceptance.h"

#include "core/export_frame.h"
#include "ports/channel_port/senders.h"

QZstatus kcanSetChannelAcceptance(uint32_t portHandle, uint64_t selector, AcceptanceFilter filter) {
  return forSelectedChannels(canIoPortGet(portHandle), selector, [&](const PortChannel& channel) {
    return canio_set_acceptance(channel.handle, filter.code, filter.mask);
  });
}

namespace {

QZstatus setCheckedAcceptance(uint32_t portHandle, uint64_t selector, AcceptanceFilter filter) {
  if (const QZstatus status = checkAccessParams(portHandle, selector); status != QZ_SUCCESS)
    return status;
  return kcanSetChannelAcceptance(portHandle, selector, filter);
}

// Both filters are tried, and a failure of either is reported.
QZstatus resetAcceptance(uint32_t portHandle, uint64_t selector, uint32_t idRange) {
  QZstatus status = checkAccessParams(portHandle, selector);
  if (status != QZ_SUCCESS) return status;
  if ((idRange & QZ_CAN_STANDARD_IDS) != 0)
    status = kcanSetChannelAcceptance(portHandle, selector, ALL_STANDARD_IDS);
  if ((idRange & QZ_CAN_EXTENDED_IDS) == 0) return status;
  const QZstatus extendedStatus = kcanSetChannelAcceptance(portHandle, selector, ALL_EXTENDED_IDS);
  return extendedStatus != QZ_SUCCESS ? extendedStatus : status;
}

QZstatus kcanAcceptanceRange(uint32_t portHandle, uint64_t selector, uint32_t firstId,
                             uint32_t lastId, bool add) {
  return forSelectedChannels(canIoPortGet(portHandle), selector, [&](const PortChannel& channel) {
    return canio_add_acceptance_range(channel.handle, firstId, lastId, add);
  });
}

}  // namespace

QZstatus qzCanSetChannelAcceptance(uint32_t portHandle, uint64_t selector, uint32_t code,
                                   uint32_t mask, uint32_t idRange) {
  if (idRange != QZ_CAN_STANDARD_IDS && idRange != QZ_CAN_EXTENDED_IDS)
    return QZ_ERR_WRONG_PARAMETER;
  const uint32_t rangeBit = idRange == QZ_CAN_EXTENDED_IDS ? QZ_CAN_EXTENDED_ID : 0;
  const ApiLock lock;
  const QZstatus status = callGuarded(setCheckedAcceptance, portHandle, selector,
                                      AcceptanceFilter{code | rangeBit, mask | rangeBit});
  TRACE(QZ_INIT,
        "qzapi: qzCanSetChannelAcceptance, PH: %d, CM: 0x%" PRIx64
        ", code: 0x%x, mask: 0x%x, idRange: %d, stat: %d\n",
        portHandle, selector, code, mask, idRange, status);
  return status;
}

QZstatus qzCanResetAcceptance(uint32_t portHandle, uint64_t selector, uint32_t idRange) {
  const ApiLock lock;
  const QZstatus status = callGuarded(resetAcceptance, portHandle, selector, idRange);
  TRACE(QZ_INIT, "qzapi: qzCanResetAcceptance, PH: %d, CM: 0x%" PRIx64 ", idRange: %d, stat: %d\n",
        portHandle, selector, idRange, status);
  return status;
}

QZstatus qzCanAddAcceptanceRange(uint32_t portHandle, uint64_t selector, uint32_t firstId,
                                 uint32_t lastId) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(kcanAcceptanceRange, portHandle, selector, firstId, lastId, true);
  TRACE(QZ_INIT,
        "qzapi: qzCanAddAcceptanceRange, PH: %d, CM: 0x%" PRIx64 ", ids: 0x%x-0x%x, stat: %d\n",
        portHandle, selector, firstId, lastId, status);
  return status;
}

QZstatus qzCanRemoveAcceptanceRange(uint32_t portHandle, uint64_t selector, uint32_t firstId,
                                    uint32_t lastId) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(kcanAcceptanceRange, portHandle, selector, firstId, lastId, false);
  TRACE(QZ_INIT,
        "qzapi: qzCanRemoveAcceptanceRange, PH: %d, CM: 0x%" PRIx64 ", ids: 0x%x-0x%x, stat: %d\n",
        portHandle, selector, firstId, lastId, status);
  return status;
}
