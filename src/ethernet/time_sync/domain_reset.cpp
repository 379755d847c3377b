// Resetting all clocks of the domain, so that their time stamps can be compared.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/clock_list.h"
#include "core/export_frame.h"
#include "ethernet/time_sync/domain.h"

namespace {

// What the clocks showed at their reset.
struct ResetOffsets {
  // In the order of the adapters, so that setOffsets() can pair the two by index.
  std::vector<uint64_t> own;
  // Keeps this starting value if no clock is aligned. Taking the minimum relies on it being no
  // smaller than a real offset.
  uint64_t smallestAligned = QZ_TS_NO_OFFSET;
  uint64_t ofVirtualClock = QZ_TS_NO_OFFSET;
};

// Traces a failure.
bool succeeded(const ITsResetClockAdapter& clock, const char* operation, QZstatus status) {
  if (status == QZ_SUCCESS) return true;
  // The index is wanted for the trace alone. If it cannot be found, that error is traced beside
  // the one of the operation, and the result is still the failure of the operation.
  uint32_t clockIndex = 0;
  if (const QZstatus idStatus = tsCoreGetClockIndex(clock, clockIndex); idStatus == QZ_SUCCESS) {
    TRACE_PLAIN(TIME_SYNC, "tsCoreResetAllDomainClocks: %s for clockIndex:%d failed, error:%d\n",
                operation, clockIndex, status);
  } else {
    TRACE_PLAIN(TIME_SYNC, "tsCoreResetAllDomainClocks: %s (id error %d) failed, error:%d\n",
                operation, idStatus, status);
  }
  return false;
}

// A common offset only makes sense for clocks that a protocol keeps at the same time.
bool isAligned(const ITsResetClockAdapter& clock, const TsDomainStatus& domain) {
  return !domain.noActiveSyncProtocol && !clock.isVirtualClock() && !clock.isKeyPad();
}

// Every clock is reset and read before any offset is set, since the smallest one is known only
// after the last clock. The first failure ends the pass, and clocks already reset stay so.
bool resetClocks(const ResetClockAdapters& clocks, const TsDomainStatus& domain,
                 ResetOffsets& offsets) {
  offsets.own.reserve(clocks.size());
  for (const auto& clock : clocks) {
    uint64_t& offset = offsets.own.emplace_back();
    if (!succeeded(*clock, "resetClock", clock->resetClock()) ||
        !succeeded(*clock, "getClockOffset", clock->getClockOffset(offset)))
      return false;
    if (isAligned(*clock, domain))
      offsets.smallestAligned = std::min(offsets.smallestAligned, offset);
    // With several virtual clocks the last one counts.
    if (clock->isVirtualClock() && !domain.noActiveSyncProtocol) offsets.ofVirtualClock = offset;
  }
  return true;
}

// Aligned clocks get the common target, the others their own offset back. With offsets of 300 and
// 100 on aligned clocks, 50 on a key pad and a target of 100, the values set are 100, 100 and 50.
bool setOffsets(const ResetClockAdapters& clocks, const TsDomainStatus& domain,
                const ResetOffsets& offsets, uint64_t target) {
  for (size_t index = 0; index < clocks.size(); ++index) {
    ITsResetClockAdapter& clock = *clocks[index];
    const uint64_t offset = isAligned(clock, domain) ? target : offsets.own[index];
    if (!succeeded(clock, "setClockOffset", clock.setClockOffset(offset))) return false;
  }
  return true;
}

QZstatus tsCoreResetAllDomainClocks(uint32_t portHandle, const TsTimeBaseOutputs& outputs,
                                    uint64_t* offset) {
  // Takes the request and marks the output as having no offset in one step, so that each early
  // return below leaves it that way. A null pointer and a value of 0 both mean that nothing was
  // requested.
  const uint64_t requested = offset != nullptr ? std::exchange(*offset, QZ_TS_NO_OFFSET) : 0;
  outputs.write({});
  // Must precede the collecting of the clocks, which looks them up in this list.
  tsCoreUpdateClockList();
  ResetClockAdapters clocks;
  TsDomainStatus domain;
  const QZstatus status = tsCoreGetResetClockAdapters(portHandle, clocks, domain);
  if (status != QZ_SUCCESS) return status;

  ResetOffsets offsets;
  if (!resetClocks(clocks, domain, offsets)) return QZ_ERR_TS_RESET_CLOCK;
  // An offset above the smallest would put that clock's time stamps below zero.
  const uint64_t smallest = offsets.smallestAligned;
  // With a smallest offset of 100, a request for 80 is used as it is, while one for 150 is cut to
  // 100.
  const uint64_t target = requested != 0 ? std::min(requested, smallest) : smallest;
  if (!setOffsets(clocks, domain, offsets, target)) return QZ_ERR_TS_SET_CLOCK_OFFSET;

  // The target is still QZ_TS_NO_OFFSET when there was neither an aligned clock nor a request. The
  // virtual clock's offset is then reported, if one was noted.
  if (offset != nullptr) *offset = target != QZ_TS_NO_OFFSET ? target : offsets.ofVirtualClock;
  outputs.write(domain);
  // A request that was cut is reported although the reset is complete: the clocks are set and the
  // outputs written by now.
  return requested > smallest ? QZ_ERR_TS_MIN_OFFSET_SET : QZ_SUCCESS;
}

}  // namespace

QZstatus qzTsResetClocks(uint32_t portHandle, uint32_t* timeScale, uint32_t leapSeconds[2],
                         TsClockUuid* masterClockId, uint64_t* offset) {
  const ApiLock lock;
  return callGuarded(tsCoreResetAllDomainClocks, portHandle,
                     TsTimeBaseOutputs{timeScale, leapSeconds, masterClockId}, offset);
}

// A second name for the same function, so the two signatures must stay the same. The alias
// requires its target to be defined in this translation unit.
[[gnu::alias("qzTsResetClocks")]] QZstatus qzNetTsResetClocks(uint32_t portHandle,
                                                              uint32_t* timeScale,
                                                              uint32_t leapSeconds[2],
                                                              TsClockUuid* masterClockId,
                                                              uint64_t* offset);
