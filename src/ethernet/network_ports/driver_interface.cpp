// The timers, clocks and notification of a network port.
#include "core/clock_list.h"
#include "core/io/channel_requests.h"
#include "core/trace.h"
#include "ethernet/network_ports/network_port.h"
#include "ports/clocks/timer.h"

namespace {

// A network of a shared queue keeps to a device of its own.
platform::Handle ethCoreGetPortDeviceHandle(const KNetPort& port) {
  return port.type == NetPortType::queuedNetwork ? port.segments.front().device.get()
                                                 : port.getReceiveHandle();
}

bool resetDeviceClock(const KNetSegment& segment, int position, uint64_t& offset) {
  const char* failed = nullptr;
  if (canio_reset_clock(segment.device.get()) != QZ_SUCCESS) {
    failed = "canio_reset_clock()";
  } else if (canio_get_clock_offset(segment.device.get(), offset) != QZ_SUCCESS) {
    failed = "canio_get_clock_offset()";
  } else {
    return true;
  }
  TRACE_PLAIN(INIT, "KNetCommonDriverIf::ResetClock: %s for switch %d failed.\n", failed, position);
  return false;
}

bool ethCoreAddClockDevices(ResetClockMap& clocks, const KNetSegment& segment,
                            const TsClockUuid& clockId) {
  uint32_t clockIndex = 0;
  if (tsCoreFindClockById(clockId, clockIndex) != QZ_SUCCESS) return false;
  clocks[clockIndex].devices.push_back(segment.device.get());
  return true;
}

// A port's clock may have changed since discovery, so an unknown one is asked for once more.

bool addClockOf(ResetClockMap& clocks, const KNetSegment& segment, KNetMeasurementPoint& port) {
  if (port.clockIds.empty()) return false;
  if (ethCoreAddClockDevices(clocks, segment, port.clockIds.front())) return true;
  ethCoreNetGetMpClockUUid(segment, port);
  return !port.clockIds.empty() && ethCoreAddClockDevices(clocks, segment, port.clockIds.front());
}

bool addClockOf(ResetClockMap& clocks, const KNetSegment& segment, KNetVirtualPort& port) {
  if (ethCoreAddClockDevices(clocks, segment, port.clockId)) return true;
  ethCoreNetGetVpClockUUid(segment, port);
  return ethCoreAddClockDevices(clocks, segment, port.clockId);
}

}  // namespace

QZstatus KNetCommonDriverIf::setTimerRate(uint32_t rate) {
  return canio_set_timer_rate(ethCoreGetPortDeviceHandle(port_), rate / TIMER_RATE_UNIT);
}

QZstatus KNetCommonDriverIf::setTimerRateAndChannel(uint64_t* selector, uint32_t* rate) {
  if (selector == nullptr || rate == nullptr) return QZ_ERR_WRONG_PARAMETER;
  *selector = 0;
  return canio_set_timer_rate_and_channel(ethCoreGetPortDeviceHandle(port_), *rate);
}

QZstatus KNetCommonDriverIf::ResetClock() {
  const std::vector<KNetSegment>& segments = port_.segments;
  std::vector<uint64_t> offsets;
  if (!hasMemoryFor([&] { offsets.resize(segments.size()); })) return QZ_ERR_NO_RESOURCES;

  // Neighbours on one device share one reset, and so one time base.
  for (size_t index = 0; index < segments.size(); ++index) {
    if (index > 0 && segments[index].isOnDeviceOf(segments[index - 1])) {
      offsets[index] = offsets[index - 1];
    } else if (!resetDeviceClock(segments[index], static_cast<int>(index), offsets[index])) {
      return QZ_ERROR;
    }
  }
  for (size_t index = 0; index < segments.size(); ++index) {
    if (canio_set_clock_offset(segments[index].device.get(), offsets[index]) == QZ_SUCCESS)
      continue;
    TRACE_PLAIN(INIT,
                "KNetCommonDriverIf::ResetClock: canio_set_clock_offset for switch %d failed.\n",
                static_cast<int>(index));
    return QZ_ERROR;
  }
  return QZ_SUCCESS;
}

QZstatus KNetCommonDriverIf::collectResetClocks(ResetClockMap& clocks) {
  bool allFound = true;
  for (KNetSegment& segment : port_.segments) {
    for (auto& port : segment.measurementPoints) allFound &= addClockOf(clocks, segment, port);
    for (auto& port : segment.virtualPorts) allFound &= addClockOf(clocks, segment, port);
  }
  return allFound ? QZ_SUCCESS : QZ_ERR_TS_CLOCK_NOT_FOUND;
}

QZstatus KNetCommonDriverIf::generateSyncPulse(uint64_t /*selector*/) {
  return canio_sync_pulse(ethCoreGetPortDeviceHandle(port_));
}

QZstatus KNetCommonDriverIf::setNotification(QZhandle* event, uint32_t queueLevel) {
  return setNotificationHandle(event, queueLevel);
}

QZstatus KNetCommonDriverIf::setNotificationHandle(QZhandle* event, uint32_t queueLevel) {
  return canio_set_notification_event(port_.getReceiveHandle(), fromPublicHandle(*event),
                                      queueLevel);
}

void KNetCommonDriverIf::setApplicationTimeSync(bool on) {
  for (const KNetSegment& segment : port_.segments) canio_set_port_option(segment.device.get(), on);
}
