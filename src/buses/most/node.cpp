// The MOST node: its modes, its registers, its light and its LED.
#include <algorithm>

#include "buses/most/request.h"

namespace {

constexpr Most25Operation MOST25_SET_ALL_BYPASS{0x80002818, 6};
constexpr Most25Operation MOST25_GET_ALL_BYPASS{0x8000281C, 7};
constexpr Most25Operation MOST25_SET_TIMING_MODE{0x80002820, 8};
constexpr Most25Operation MOST25_GET_TIMING_MODE{0x80002824, 9};
constexpr Most25Operation MOST25_SET_FREQUENCY{0x80002828, 10};
constexpr Most25Operation MOST25_GET_FREQUENCY{0x80002830, 11};
constexpr Most25Operation MOST25_WRITE_REGISTER{0x80002834, 12};
constexpr Most25Operation MOST25_READ_REGISTER{0x80002838, 13};
constexpr Most25Operation MOST25_WRITE_REGISTER_BIT{0x8000283C, 14};
constexpr Most25Operation MOST25_GET_RX_LIGHT{0x80002868, 25};
constexpr Most25Operation MOST25_SET_TX_LIGHT{0x8000286C, 26};
constexpr Most25Operation MOST25_GET_TX_LIGHT{0x80002870, 27};
constexpr Most25Operation MOST25_SET_LIGHT_POWER{0x80002874, 28};
constexpr Most25Operation MOST25_GET_LOCK_STATUS{0x80002878, 29};
constexpr Most25Operation MOST25_TWINKLE_POWER_LED{0x80002888, 45};

struct WriteRegisterPayload {
  uint32_t numBytes;
  uint32_t adr;
  uint8_t data[QZ_MOST_MAX_REGISTER_BYTES];
};
static_assert(sizeof(WriteRegisterPayload) == 24);

QZstatus Most25CoreSetAllBypass(const MostCall& call, uint8_t bypassMode) {
  return most25SendWords(call, MOST25_SET_ALL_BYPASS, {bypassMode});
}

QZstatus Most25CoreGetAllBypass(const MostCall& call) {
  return most25SendWords(call, MOST25_GET_ALL_BYPASS);
}

QZstatus Most25CoreSetTimingMode(const MostCall& call, uint32_t timingMode) {
  return most25SendWords(call, MOST25_SET_TIMING_MODE, {timingMode});
}

QZstatus Most25CoreGetTimingMode(const MostCall& call) {
  return most25SendWords(call, MOST25_GET_TIMING_MODE);
}

QZstatus Most25CoreSetFrequency(const MostCall& call, uint16_t frequency) {
  return most25SendWords(call, MOST25_SET_FREQUENCY, {frequency});
}

QZstatus Most25CoreGetFrequency(const MostCall& call) {
  return most25SendWords(call, MOST25_GET_FREQUENCY);
}

QZstatus Most25CoreWriteRegister(const MostCall& call, uint16_t adr, uint8_t numBytes,
                                 const uint8_t* data) {
  if (data == nullptr || numBytes > QZ_MOST_MAX_REGISTER_BYTES) return QZ_ERR_WRONG_PARAMETER;
  WriteRegisterPayload payload{numBytes, adr, {}};
  std::copy_n(data, numBytes, payload.data);
  return most25Send(call, MOST25_WRITE_REGISTER, bytesOf(payload));
}

QZstatus Most25CoreReadRegister(const MostCall& call, uint16_t adr, uint8_t numBytes) {
  return most25SendWords(call, MOST25_READ_REGISTER, {numBytes, adr});
}

QZstatus Most25CoreWriteRegisterBit(const MostCall& call, uint16_t adr, uint8_t first,
                                    uint8_t second) {
  return most25SendWords(call, MOST25_WRITE_REGISTER_BIT, {adr, second, first});
}

QZstatus Most25CoreGetRxLight(const MostCall& call) {
  return most25SendWords(call, MOST25_GET_RX_LIGHT);
}

QZstatus Most25CoreSetTxLight(const MostCall& call, uint32_t txLight) {
  return most25SendWords(call, MOST25_SET_TX_LIGHT, {txLight});
}

QZstatus Most25CoreGetTxLight(const MostCall& call) {
  return most25SendWords(call, MOST25_GET_TX_LIGHT);
}

QZstatus Most25CoreSetLightPower(const MostCall& call, uint32_t attenuation) {
  return most25SendWords(call, MOST25_SET_LIGHT_POWER, {attenuation});
}

QZstatus Most25CoreGetLockStatus(const MostCall& call) {
  return most25SendWords(call, MOST25_GET_LOCK_STATUS);
}

QZstatus Most25CoreTwinklePowerLed(const MostCall& call) {
  return most25SendWords(call, MOST25_TWINKLE_POWER_LED);
}

}  // namespace

QZstatus qzMostSetAllBypass(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            uint8_t bypassMode) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSetAllBypass, call, bypassMode);
  traceMostCall(status, "qzMostSetAllBypass", call, " bypassMode=0x%x\n", bypassMode);
  return status;
}

QZstatus qzMostGetAllBypass(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreGetAllBypass, call);
  traceMostCall(status, "qzMostGetAllBypass", call, "\n");
  return status;
}

QZstatus qzMostSetTimingMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint32_t timingMode) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSetTimingMode, call, timingMode);
  traceMostCall(status, "qzMostSetTimingMode", call, " timingMode=0x%x\n", timingMode);
  return status;
}

QZstatus qzMostGetTimingMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreGetTimingMode, call);
  traceMostCall(status, "qzMostGetTimingMode", call, "\n");
  return status;
}

QZstatus qzMostSetFrequency(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            uint16_t frequency) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSetFrequency, call, frequency);
  traceMostCall(status, "qzMostSetFrequency", call, " frequency=0x%x\n", frequency);
  return status;
}

QZstatus qzMostGetFrequency(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreGetFrequency, call);
  traceMostCall(status, "qzMostGetFrequency", call, "\n");
  return status;
}

QZstatus qzMostWriteRegister(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint16_t adr, uint8_t numBytes, const uint8_t* data) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreWriteRegister, call, adr, numBytes, data);
  traceMostCall(status, "qzMostWriteRegister", call, " adr=0x%x numBytes=0x%x\n", adr, numBytes);
  return status;
}

QZstatus qzMostReadRegister(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            uint16_t adr, uint8_t numBytes) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreReadRegister, call, adr, numBytes);
  traceMostCall(status, "qzMostReadRegister", call, " adr=0x%x numBytes=0x%x\n", adr, numBytes);
  return status;
}

QZstatus qzMostWriteRegisterBit(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                uint16_t adr, uint8_t first, uint8_t second) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreWriteRegisterBit, call, adr, first, second);
  traceMostCall(status, "qzMostWriteRegisterBit", call, " adr=0x%x first=0x%x second=0x%x\n", adr,
                first, second);
  return status;
}

QZstatus qzMostGetRxLight(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreGetRxLight, call);
  traceMostCall(status, "qzMostGetRxLight", call, "\n");
  return status;
}

QZstatus qzMostSetTxLight(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                          uint32_t txLight) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSetTxLight, call, txLight);
  traceMostCall(status, "qzMostSetTxLight", call, " txLight=0x%x\n", txLight);
  return status;
}

QZstatus qzMostGetTxLight(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreGetTxLight, call);
  traceMostCall(status, "qzMostGetTxLight", call, "\n");
  return status;
}

QZstatus qzMostSetLightPower(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint32_t attenuation) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreSetLightPower, call, attenuation);
  traceMostCall(status, "qzMostSetTxLightPower", call, " attenuation=0x%x\n", attenuation);
  return status;
}

QZstatus qzMostGetLockStatus(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreGetLockStatus, call);
  traceMostCall(status, "qzMostGetLockStatus", call, "\n");
  return status;
}

QZstatus qzMostTwinklePowerLed(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most25CoreTwinklePowerLed, call);
  traceMostCallBriefly(status, "qzMostTwinklePowerLed", call);
  return status;
}
