// How far the clocks behind a port or a network are synchronised.
#include "core/clock_list.h"
#include "core/export_frame.h"
#include "ethernet/time_sync/domain.h"
#include "ports/clocks/reset_clock.h"

namespace {

// The outputs get their defaults first, so that a query failing later leaves no values of an
// earlier one. The clock list is then refreshed, as both kinds of query read it.
void beginQuery(const TsTimeBaseOutputs& outputs, TsClockUuid* ownClockId) {
  outputs.write({});
  if (ownClockId != nullptr) *ownClockId = {};
  tsCoreUpdateClockList();
}

QZstatus getChannelStatus(PortChannel& channel, const TsTimeBaseOutputs& outputs,
                          TsClockUuid* ownClockId) {
  uint32_t clockIndex = 0;
  if (const QZstatus status = findClockOfChannel(channel, clockIndex); status != QZ_SUCCESS)
    return status;
  // The index found for the channel is taken to lie in the list and is not checked again.
  const TsClockEntry& clock = tsClockList()[clockIndex].entry;
  // Returns before the outputs are written, so they keep their defaults for a clock that is not
  // synchronised.
  if ((clock.flags & CLOCK_IS_SYNCHRONISED) == 0) return QZ_ERR_TS_CLOCK_NOT_SYNC;

  outputs.write({clock.masterClockId, clock.timeScale, clock.leapSeconds});
  if (ownClockId != nullptr) *ownClockId = clock.clockId;
  // The time base has been written by now, so it also accompanies QZ_ERR_TS_SYNC_TO_LOCAL.
  return (clock.flags & CLOCK_IS_SYNCED_TO_DOMAIN) != 0 ? QZ_SUCCESS : QZ_ERR_TS_SYNC_TO_LOCAL;
}

QZstatus getDomainStatus(uint32_t portHandle, const TsTimeBaseOutputs& outputs) {
  ResetClockAdapters clocks;
  TsDomainStatus domain;
  const QZstatus status = tsCoreGetResetClockAdapters(portHandle, clocks, domain);
  if (status != QZ_SUCCESS) return status;

  outputs.write(domain);
  // Asked before syncedToDomain, because the made-up entry of a device clock counts as synced to
  // the domain. Without this order a lone device running free would be reported as a success. The
  // time base is written in either case.
  if (domain.noActiveSyncProtocol) return QZ_ERR_TS_SYNC_OFF;
  return domain.syncedToDomain ? QZ_SUCCESS : QZ_ERR_TS_SYNC_TO_LOCAL;
}

QZstatus tsCoreGetStatus(uint32_t portHandle, uint64_t selector, const TsTimeBaseOutputs& outputs,
                         TsClockUuid* ownClockId) {
  // Checked before anything is written, so a refused call changes none of the outputs. The
  // caller's own clock id is optional and not part of the check.
  if (!outputs.areAllGiven()) return QZ_ERR_WRONG_PARAMETER;
  beginQuery(outputs, ownClockId);
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr || !port->isOpened()) return QZ_ERR_WRONG_PARAMETER;

  // A selector for one channel is answered from the clock of that channel. For the whole domain
  // ownClockId stays empty, since no single clock stands for it.
  if (const std::optional<uint32_t> index = port->selectorToIndex(selector))
    return getChannelStatus(port->channel(*index), outputs, ownClockId);
  return selector == QZ_ALL_CHANNELS ? getDomainStatus(portHandle, outputs)
                                     : QZ_ERR_INVALID_CHANNEL_MASK;
}

// A network can only be asked about as a whole. Its handle then takes the place of the port handle
// in the search for clocks.
QZstatus tsCoreNetGetStatus(uint32_t networkHandle, uint32_t selector,
                            const TsTimeBaseOutputs& outputs, TsClockUuid* ownClockId) {
  if (!outputs.areAllGiven() || selector != QZ_TS_WHOLE_NETWORK) return QZ_ERR_WRONG_PARAMETER;
  beginQuery(outputs, ownClockId);
  return getDomainStatus(networkHandle, outputs);
}

}  // namespace

QZstatus qzTsGetStatus(uint32_t portHandle, uint64_t selector, uint32_t* timeScale,
                       uint32_t leapSeconds[2], TsClockUuid* masterClockId,
                       TsClockUuid* ownClockId) {
  const ApiLock lock;
  return callGuarded(tsCoreGetStatus, portHandle, selector,
                     TsTimeBaseOutputs{timeScale, leapSeconds, masterClockId}, ownClockId);
}

QZstatus qzNetTsGetStatus(uint32_t networkHandle, uint32_t selector, uint32_t* timeScale,
                          uint32_t leapSeconds[2], TsClockUuid* masterClockId,
                          TsClockUuid* ownClockId) {
  const ApiLock lock;
  return callGuarded(tsCoreNetGetStatus, networkHandle, selector,
                     TsTimeBaseOutputs{timeScale, leapSeconds, masterClockId}, ownClockId);
}
