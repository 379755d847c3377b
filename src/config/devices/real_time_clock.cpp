// The real-time clock of a device, reached through a port.
#include <algorithm>

#include "core/export_frame.h"
#include "kqzapi/device_services.h"
#include "ports/channel_port/senders.h"

namespace {

constexpr uint32_t KCANQZ_IOCTL_SET_RTC_TIMEDATE_CMD = 0x80002560;
constexpr uint32_t KCANQZ_IOCTL_GET_RTC_TIMEDATE_CMD = 0x80002564;

// One layout serves both requests, so a change here alters reading and setting alike.
struct RtcBlock {
  uint32_t fields[6];
  // Goes out as zeros, because both callers start from an empty block.
  uint8_t reserved[128];
};
// Six fields of 4 bytes and 128 reserved bytes make 152. The block is handed to the driver as it
// is, so its size must not drift.
static_assert(sizeof(RtcBlock) == 152);

QZstatus checkArguments(uint32_t portHandle, uint64_t accessMask,
                        const s_qz_rtc_time_date* timeDate) {
  const QZstatus status = checkAccessParams(portHandle, accessMask);
  // A bad port or access mask is reported ahead of a null pointer, whose check counts only when
  // the first one has passed.
  return status == QZ_SUCCESS && timeDate == nullptr ? QZ_ERR_WRONG_PARAMETER : status;
}

QZstatus rtcGetTimeDate(uint32_t portHandle, uint64_t accessMask, s_qz_rtc_time_date* timeDate) {
  QZstatus status = checkArguments(portHandle, accessMask, timeDate);
  // The caller's structure is not touched on this path, since it may be null.
  if (status != QZ_SUCCESS) return status;
  RtcBlock block{};
  status =
      canIoPortIoctl(portHandle, accessMask, exchanging(KCANQZ_IOCTL_GET_RTC_TIMEDATE_CMD, block));
  TRACE(QZ_INIT, "rtcGetTimeDate(): KCANQZ_IOCTL_GET_RTC_TIMEDATE_CMD, status: %d\n", status);
  // After a failed request the caller gets zeros and not an old or half-filled time.
  if (status == QZ_SUCCESS) {
    std::ranges::copy(block.fields, timeDate->fields);
  } else {
    *timeDate = {};
  }
  return status;
}

QZstatus rtcSetTimeDate(uint32_t portHandle, uint64_t accessMask,
                        const s_qz_rtc_time_date* timeDate) {
  QZstatus status = checkArguments(portHandle, accessMask, timeDate);
  if (status != QZ_SUCCESS) return status;
  RtcBlock block{};
  // The caller's time is copied, so whatever the exchange writes back ends in the local block and
  // is dropped.
  std::ranges::copy(timeDate->fields, block.fields);
  status =
      canIoPortIoctl(portHandle, accessMask, exchanging(KCANQZ_IOCTL_SET_RTC_TIMEDATE_CMD, block));
  TRACE(QZ_INIT, "rtcSetTimeDate(): KCANQZ_IOCTL_SET_RTC_TIMEDATE_CMD, status: %d\n", status);
  return status;
}

}  // namespace

QZstatus qzRtcGetTimeDate(uint32_t portHandle, uint64_t accessMask, s_qz_rtc_time_date* timeDate) {
  const ApiLock lock;
  return callGuarded(rtcGetTimeDate, portHandle, accessMask, timeDate);
}

QZstatus qzRtcSetTimeDate(uint32_t portHandle, uint64_t accessMask,
                          const s_qz_rtc_time_date* timeDate) {
  const ApiLock lock;
  return callGuarded(rtcSetTimeDate, portHandle, accessMask, timeDate);
}
