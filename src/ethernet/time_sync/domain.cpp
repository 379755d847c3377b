/*
 * Finds the clocks behind a port that belong to the default time domain and folds their states
 * into one status. tsCoreGetResetClockAdapters() collects the adapters, turns each one that is not
 * virtual into a clock index, drops those outside the domain and merges the rest. An index either
 * lies in the clock list or carries DEVICE_CLOCK_FLAG, in which case an entry is made up from the
 * device's channel. The status starts with all its flags true and merging only clears them, so a
 * single clock can spoil the result for the whole domain.
 */
#include "ethernet/time_sync/domain.h"

#include <algorithm>
#include <optional>

#include "core/channels/channel_list.h"
#include "core/clock_list.h"
#include "core/lookup_table.h"
#include "core/settings.h"
#include "core/trace.h"

namespace {

// A device clock is synchronised, and to the domain, since it is its own master. Bit 0 is set with
// them; the library reads it nowhere.
constexpr uint32_t DEVICE_CLOCK_FLAGS = 0x1 | CLOCK_IS_SYNCHRONISED | CLOCK_IS_SYNCED_TO_DOMAIN;

const char* truthText(bool value) { return value ? "TRUE" : "FALSE"; }

// A key holds either a clock's id, which has to be searched for, or an index, which is passed on
// without a range check. Users of the index therefore compare it with the size of the list
// themselves.
QZstatus tsCoreFindClockByVariant(const TsClockKey& key, uint32_t& clockIndex) {
  if (const auto* clockId = std::get_if<TsClockUuid>(&key))
    return tsCoreFindClockById(*clockId, clockIndex);
  clockIndex = std::get<uint32_t>(key);
  return QZ_SUCCESS;
}

// The legacy protocol rests while the application synchronises the clocks itself.
bool runsSyncProtocol(const TsClockEntry& clock) {
  // While it rests, the whole second set is ignored, even if other bits are set beside the legacy
  // one. The first set still counts.
  const bool rests = (clock.syncProtocolSet2 & QZ_TS_PROTOCOL_LEGACY) != 0 &&
                     librarySettings().applicationTimeSync;
  return clock.syncProtocolSet1 != 0 || (clock.syncProtocolSet2 != 0 && !rests);
}

// Absolute time scales are the same under any master.
bool followsTimeBase(const TsClockEntry& clock, const TsTimeBase& base) {
  if (clock.timeScale != base.timeScale) return false;
  switch (clock.timeScale) {
    case QZ_TS_SCALE_UTC:
    case QZ_TS_SCALE_TAI:
      return clock.leapSeconds == base.leapSeconds;
    case QZ_TS_SCALE_PERFORMANCE_COUNTER:
      return true;
    default:
      // The remaining scales, such as the arbitrary one, have no common origin. Two clocks on them
      // agree only if they follow the same master.
      return clock.masterClockId == base.masterClockId;
  }
}

// An index beyond the clock list is tried as a device clock; if it is not that either, it is a
// wrong parameter. A clock without a master ends the merge with an error.
QZstatus tsCoreMergeClockInfo(uint32_t clockIndex, TsDomainStatus& domain) {
  const std::optional<TsClockEntry> clock = clockIndex < tsClockList().size()
                                                ? tsClockList()[clockIndex].entry
                                                : tsCoreGetPseudoClock(clockIndex);
  if (!clock) return QZ_ERR_WRONG_PARAMETER;
  if (runsSyncProtocol(*clock)) domain.noActiveSyncProtocol = false;
  if (clock->masterClockId.format == QZ_CLOCK_ID_UNDEFINED) return QZ_ERR_TS_INVALID_CLUSTER_MASTER;
  if ((clock->flags & CLOCK_IS_SYNCHRONISED) == 0) domain.domainInSync = false;
  if ((clock->flags & CLOCK_IS_SYNCED_TO_DOMAIN) == 0) domain.syncedToDomain = false;

  // An undefined master shows that no clock has been merged yet. This test holds because clocks
  // without a master have been turned away above.
  const bool isFirst = domain.masterClockId.format == QZ_CLOCK_ID_UNDEFINED;
  if (isFirst) {
    // The cast assigns the time base alone and keeps the three flags as merged so far.
    static_cast<TsTimeBase&>(domain) = {clock->masterClockId, clock->timeScale, clock->leapSeconds};
  } else if (!followsTimeBase(*clock, domain)) {
    // The domain keeps the time base of its first clock; a later clock that differs only costs it
    // the synchronised state.
    domain.domainInSync = false;
  }
  return QZ_SUCCESS;
}

// The clock of a whole device belongs to every domain.
bool tsCoreIsClockMemberOfDomain(uint32_t clockIndex, const char* domainName) {
  // An index outside the list must not reach the access below, so it is settled here by its flag
  // alone.
  if (clockIndex >= tsClockList().size()) return (clockIndex & DEVICE_CLOCK_FLAG) != 0;
  const TsClockEntry& clock = tsClockList()[clockIndex].entry;
  if (textIn(clock.domainName) == domainName) return true;
  TRACE_PLAIN(TIME_SYNC,
              "tsCoreIsClockMemberOfDomain: clock:%d hwType:%d hwIndex:%d is not a member of the "
              "domain '%s'\n",
              clockIndex, clock.hwType, clock.hwIndex, domainName);
  return false;
}

// A key pad is reset with the others, but has no say in the domain's status.
QZstatus mergeMember(const ITsResetClockAdapter& clock, uint32_t clockIndex,
                     TsDomainStatus& domain) {
  TRACE_PLAIN(TIME_SYNC, "tsCoreGetResetClockAdapters: clock:%d is member of the domain\n",
              clockIndex);
  if (clock.isKeyPad()) {
    TRACE_PLAIN(TIME_SYNC, "tsCoreGetResetClockAdapters: clock is KeyPad\n");
    return QZ_SUCCESS;
  }
  const QZstatus status = tsCoreMergeClockInfo(clockIndex, domain);
  // The scale is that of the first merged clock, so only a first clock without a scale fails here.
  // A later one merely differs from the domain and clears domainInSync.
  if (status != QZ_SUCCESS || domain.timeScale != QZ_TS_SCALE_UNDEFINED) return status;
  TRACE_PLAIN(TIME_SYNC, "tsCoreGetResetClockAdapters: undefined time scale\n");
  return QZ_ERR_TS_AGGREGATE_STATUS;
}

// Merges the domain's members, and drops the other clocks.
QZstatus mergeClocks(ResetClockAdapters& clocks, TsDomainStatus& domain) {
  uint32_t defaultTimeScale = QZ_TS_SCALE_UNDEFINED;
  for (auto& clock : clocks) {
    if (clock->isVirtualClock()) {
      // A virtual clock stays among the clocks but is not merged. It only supplies the scale if no
      // other clock does, so a port with nothing but virtual clocks reports the performance
      // counter.
      defaultTimeScale = QZ_TS_SCALE_PERFORMANCE_COUNTER;
      continue;
    }
    uint32_t clockIndex = 0;
    // A clock whose index cannot be found fails the whole query instead of being skipped.
    if (const QZstatus status = tsCoreGetClockIndex(*clock, clockIndex); status != QZ_SUCCESS)
      return status;
    if (!tsCoreIsClockMemberOfDomain(clockIndex, QZ_TS_DEFAULT_DOMAIN)) {
      // Only emptied here, since erasing the element would invalidate the running loop. The empty
      // entries are removed together afterwards.
      clock.reset();
    } else if (const QZstatus status = mergeMember(*clock, clockIndex, domain);
               status != QZ_SUCCESS) {
      return status;
    }
  }
  std::erase(clocks, nullptr);
  if (domain.timeScale == QZ_TS_SCALE_UNDEFINED) domain.timeScale = defaultTimeScale;
  return QZ_SUCCESS;
}

}  // namespace

bool TsTimeBaseOutputs::areAllGiven() const {
  return timeScale != nullptr && leapSeconds != nullptr && masterClockId != nullptr;
}

void TsTimeBaseOutputs::write(const TsTimeBase& base) const {
  // For the other scales leap seconds mean nothing, so two zeroes are written whatever the base
  // holds. The caller's array must have room for both elements.
  const bool hasLeapSeconds =
      isOneOf(base.timeScale, {QZ_TS_SCALE_UTC, QZ_TS_SCALE_TAI, QZ_TS_SCALE_RTC});
  if (timeScale != nullptr) *timeScale = base.timeScale;
  if (leapSeconds != nullptr)
    std::ranges::copy(hasLeapSeconds ? base.leapSeconds : TsTimeBase{}.leapSeconds, leapSeconds);
  if (masterClockId != nullptr) *masterClockId = base.masterClockId;
}

QZstatus tsCoreGetClockIndex(const ITsResetClockAdapter& clock, uint32_t& clockIndex) {
  TsClockKey key;
  const QZstatus status = clock.getClockId(key);
  return status == QZ_SUCCESS ? tsCoreFindClockByVariant(key, clockIndex) : status;
}

// The entry of a device that the service does not list: its clock runs free, as its own master.
std::optional<TsClockEntry> tsCoreGetPseudoClock(uint32_t clockIndex) {
  if ((clockIndex & DEVICE_CLOCK_FLAG) == 0) return std::nullopt;
  const s_canio_channel* channel = channelList().findPresent([&](const s_canio_channel& record) {
    // The low two bytes of the index name the device: an index ending in 0x0302 looks for
    // isOnDevice(3, 2).
    return record.isOnDevice(clockIndex >> 8 & 0xFF, clockIndex & 0xFF) &&
           record.articleNumber != 0;
  });
  if (channel == nullptr) return std::nullopt;

  TsClockEntry entry{};
  entry.clockId = deviceClockId(channel->articleNumber, channel->serialNumber);
  entry.clockId2 = entry.clockId;
  // With its own id as master and an arbitrary scale, the clock shares no time base with another
  // device. Two different devices without a common protocol therefore clear domainInSync when
  // merged.
  entry.masterClockId = entry.clockId;
  entry.timeScale = QZ_TS_SCALE_ARBITRARY;
  entry.flags = DEVICE_CLOCK_FLAGS;
  return entry;
}

QZstatus tsCoreGetResetClockAdapters(uint32_t portHandle, ResetClockAdapters& clocks,
                                     TsDomainStatus& domain) {
  // Merging only clears flags, so the status has to start afresh for each query.
  domain = {};
  ResetClockAdapters collected;
  QZstatus status = resetClockAdaptersCollect(collected, portHandle);
  if (status == QZ_SUCCESS) status = mergeClocks(collected, domain);
  if (status != QZ_SUCCESS) return status;

  TRACE_PLAIN(TIME_SYNC,
              "tsCoreGetResetClockAdapters: domain:'%s' timescale:%d leapseconds:%d "
              "domainInSync:'%s' noActiveSyncProtocol:'%s'\n",
              QZ_TS_DEFAULT_DOMAIN, domain.timeScale, domain.leapSeconds[1],
              truthText(domain.domainInSync), truthText(domain.noActiveSyncProtocol));
  // Clocks that disagree are an error only if a protocol should have kept them together. Without
  // one the call succeeds, and noActiveSyncProtocol tells the caller not to compare the clocks.
  if (!domain.domainInSync && !domain.noActiveSyncProtocol) return QZ_ERR_TS_DOMAIN_NOT_SYNC;
  clocks = std::move(collected);
  return QZ_SUCCESS;
}
