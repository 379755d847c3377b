// Disturbing a MOST ring on purpose. The device takes the two times of each request in the
// opposite order to the export.
#include "buses/most/request.h"

namespace {

constexpr Most25Operation MOST25_GENERATE_LIGHT_ERROR{0x8000287C, 30};
constexpr Most25Operation MOST25_GENERATE_LOCK_ERROR{0x80002880, 31};

QZstatus Most25CoreGenerateLightError(const MostCall& call, uint32_t lightOffTime,
                                      uint32_t lightOnTime, uint16_t repeat) {
  return most25SendWords(call, MOST25_GENERATE_LIGHT_ERROR, {lightOnTime, lightOffTime, repeat});
}

QZstatus Most25CoreGenerateLockError(const MostCall& call, uint32_t unmodTime, uint32_t modTime,
                                     uint16_t repeat) {
  return most25SendWords(call, MOST25_GENERATE_LOCK_ERROR, {modTime, unmodTime, repeat});
}

}  // namespace

QZstatus qzMostGenerateLightError(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                  uint32_t lightOffTime, uint32_t lightOnTime, uint16_t repeat) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status =
      callGuarded(Most25CoreGenerateLightError, call, lightOffTime, lightOnTime, repeat);
  traceMostCall(status, "qzMostGenerateLightError", call,
                " lightOffTime=0x%x lightOnTime=0x%x repeat=0x%x\n", lightOffTime, lightOnTime,
                repeat);
  return status;
}

QZstatus qzMostGenerateLockError(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                 uint32_t unmodTime, uint32_t modTime, uint16_t repeat) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status =
      callGuarded(Most25CoreGenerateLockError, call, unmodTime, modTime, repeat);
  traceMostCall(status, "qzMostGenerateLockError", call,
                " unmodTime=0x%x modTime=0x%x repeat=0x%x\n", unmodTime, modTime, repeat);
  return status;
}
