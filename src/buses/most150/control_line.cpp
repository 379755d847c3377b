// The electrical control line (ECL) beside a MOST150 ring.
#include <algorithm>

#include "buses/most150/request.h"

namespace {

constexpr uint32_t MOST150_IOCTL_SET_ECL_LINE = 0xC00020D4;
constexpr uint32_t MOST150_IOCTL_SET_ECL_TERMINATION = 0xC00020D8;
constexpr uint32_t MOST150_IOCTL_SET_ECL_GLITCH_FILTER = 0xC0002114;
constexpr uint32_t MOST150_IOCTL_GET_ECL_INFO = 0xC00020E0;
constexpr uint32_t MOST150_IOCTL_ECL_CONFIGURE_SEQ = 0xC000210C;
constexpr uint32_t MOST150_IOCTL_ECL_GENERATE_SEQ = 0xC0002110;

struct EclSequencePayload {
  uint32_t numStates;
  uint32_t firstList[QZ_MOST150_MAX_ECL_STATES];
  uint32_t secondList[QZ_MOST150_MAX_ECL_STATES];
};
static_assert(sizeof(EclSequencePayload) == 1604);

QZstatus Most150CoreSetECLLine(const MostCall& call, uint32_t eclLineState) {
  return most150SendWords(call, MOST150_IOCTL_SET_ECL_LINE, {eclLineState});
}

QZstatus Most150CoreSetECLTermination(const MostCall& call, uint32_t eclLineTermination) {
  return most150SendWords(call, MOST150_IOCTL_SET_ECL_TERMINATION, {eclLineTermination});
}

QZstatus Most150CoreSetECLGlitchFilter(const MostCall& call, uint32_t duration) {
  return most150SendWords(call, MOST150_IOCTL_SET_ECL_GLITCH_FILTER, {duration});
}

QZstatus Most150CoreGetECLInfo(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_GET_ECL_INFO);
}

QZstatus Most150CoreEclConfigureSeq(const MostCall& call, uint32_t numStates,
                                    const uint32_t* firstList, const uint32_t* secondList) {
  if (!ioPortIsReady(call.portHandle)) return QZ_ERR_INVALID_PORT;
  if (firstList == nullptr || secondList == nullptr || numStates > QZ_MOST150_MAX_ECL_STATES)
    return QZ_ERR_WRONG_PARAMETER;
  EclSequencePayload payload{numStates, {}, {}};
  std::copy_n(firstList, numStates, payload.firstList);
  std::copy_n(secondList, numStates, payload.secondList);
  return most150Send(call, MOST150_IOCTL_ECL_CONFIGURE_SEQ, bytesOf(payload));
}

QZstatus Most150CoreEclGenerateSeq(const MostCall& call, uint32_t start) {
  return most150SendWords(call, MOST150_IOCTL_ECL_GENERATE_SEQ, {start});
}

}  // namespace

QZstatus qzMost150SetECLLine(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint32_t eclLineState) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSetECLLine, call, eclLineState);
  traceMostCall(status, "qzMost150SetECLLine", call, " eclLineState=0x%x\n", eclLineState);
  return status;
}

QZstatus qzMost150SetECLTermination(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                    uint32_t eclLineTermination) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSetECLTermination, call, eclLineTermination);
  traceMostCall(status, "qzMost150SetECL", call, " eclLineTermination=0x%x\n", eclLineTermination);
  return status;
}

QZstatus qzMost150SetECLGlitchFilter(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     uint32_t duration) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSetECLGlitchFilter, call, duration);
  traceMostCall(status, "qzMost150SetECLGlitchFilter", call, " duration=%d\n", duration);
  return status;
}

QZstatus qzMost150GetECLInfo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetECLInfo, call);
  traceMostCall(status, "qzMost150GetECLInfo", call, "\n");
  return status;
}

QZstatus qzMost150EclConfigureSeq(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                  uint32_t numStates, const uint32_t* firstList,
                                  const uint32_t* secondList) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status =
      callGuarded(Most150CoreEclConfigureSeq, call, numStates, firstList, secondList);
  traceMostCall(status, "qzMost150EclConfigureSeq", call, " numStates=%d\n", numStates);
  return status;
}

QZstatus qzMost150EclGenerateSeq(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                 uint32_t start) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreEclGenerateSeq, call, start);
  traceMostCall(status, "qzMost150EclGenerateSeq", call, " start=%d\n", start);
  return status;
}
