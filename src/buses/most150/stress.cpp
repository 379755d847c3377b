// Disturbing a MOST150 ring on purpose.
#include "buses/most150/request.h"

namespace {

constexpr uint32_t MOST150_IOCTL_GENERATE_LIGHT_ERROR = 0xC00020A4;
constexpr uint32_t MOST150_IOCTL_GENERATE_LOCK_ERROR = 0xC00020A8;
constexpr uint32_t MOST150_IOCTL_GENERATE_BYPASS_STRESS = 0xC0002108;

QZstatus Most150CoreGenerateLightError(const MostCall& call, uint32_t lightOffTime,
                                       uint32_t lightOnTime, uint32_t repeat) {
  return most150SendWords(call, MOST150_IOCTL_GENERATE_LIGHT_ERROR,
                          {lightOffTime, lightOnTime, repeat});
}

QZstatus Most150CoreGenerateLockError(const MostCall& call, uint32_t unlockTime, uint32_t lockTime,
                                      uint32_t repeat) {
  return most150SendWords(call, MOST150_IOCTL_GENERATE_LOCK_ERROR, {unlockTime, lockTime, repeat});
}

QZstatus Most150CoreGenerateBypassStress(const MostCall& call, uint32_t bypassCloseTime,
                                         uint32_t bypassOpenTime, uint32_t repeat) {
  return most150SendWords(call, MOST150_IOCTL_GENERATE_BYPASS_STRESS,
                          {bypassCloseTime, bypassOpenTime, repeat});
}

}  // namespace

QZstatus qzMost150GenerateLightError(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     uint32_t lightOffTime, uint32_t lightOnTime, uint32_t repeat) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status =
      callGuarded(Most150CoreGenerateLightError, call, lightOffTime, lightOnTime, repeat);
  traceMostCall(status, "qzMost150GenerateLightError", call,
                " lightOffTime=%d, lightOnTime=%d, repeat=%d\n", lightOffTime, lightOnTime, repeat);
  return status;
}

QZstatus qzMost150GenerateLockError(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t unlockTime, uint32_t lockTime, uint32_t repeat) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status =
      callGuarded(Most150CoreGenerateLockError, call, unlockTime, lockTime, repeat);
  traceMostCall(status, "qzMost150GenerateLockError", call,
                " unlockTime=%d, lockTime=%d, repeat=%d\n", unlockTime, lockTime, repeat);
  return status;
}

QZstatus qzMost150GenerateBypassStress(uint32_t portHandle, uint64_t accessMask,
                                       uint16_t userHandle, uint32_t bypassCloseTime,
                                       uint32_t bypassOpenTime, uint32_t repeat) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status =
      callGuarded(Most150CoreGenerateBypassStress, call, bypassCloseTime, bypassOpenTime, repeat);
  traceMostCall(status, "qzMost150GenerateBypassStress", call,
                " bypassCloseTime=%d, bypassOpenTime=%d, repeat=%d\n", bypassCloseTime,
                bypassOpenTime, repeat);
  return status;
}
