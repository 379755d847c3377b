// The MOST150 node: its modes, its place in the ring, its light and its LEDs.
#include <algorithm>
#include <cstring>

#include "buses/most150/request.h"

namespace {

constexpr uint32_t MOST150_IOCTL_STARTUP = 0xC0002078;
constexpr uint32_t MOST150_IOCTL_SHUTDOWN = 0xC0002074;
constexpr uint32_t MOST150_IOCTL_SET_DEVICE_MODE = 0xC0002008;
constexpr uint32_t MOST150_IOCTL_GET_DEVICE_MODE = 0xC000200C;
constexpr uint32_t MOST150_IOCTL_SET_FREQUENCY = 0xC0002058;
constexpr uint32_t MOST150_IOCTL_GET_FREQUENCY = 0xC000205C;
constexpr uint32_t MOST150_IOCTL_GET_MPR = 0xC0002048;
constexpr uint32_t MOST150_IOCTL_GET_NPR = 0xC000204C;
constexpr uint32_t MOST150_IOCTL_SET_SPECIAL_NODE_INFO = 0xC0002050;
constexpr uint32_t MOST150_IOCTL_GET_SPECIAL_NODE_INFO = 0xC0002054;
constexpr uint32_t MOST150_IOCTL_GET_SYSTEM_LOCK_FLAG = 0xC000206C;
constexpr uint32_t MOST150_IOCTL_GET_SHUTDOWN_FLAG = 0xC0002070;
constexpr uint32_t MOST150_IOCTL_SET_SSO_RESULT = 0xC000211C;
constexpr uint32_t MOST150_IOCTL_GET_SSO_RESULT = 0xC0002120;
constexpr uint32_t MOST150_IOCTL_SET_TX_LIGHT = 0xC0002098;
constexpr uint32_t MOST150_IOCTL_GET_TX_LIGHT = 0xC000209C;
constexpr uint32_t MOST150_IOCTL_SET_TX_LIGHT_POWER = 0xC00020A0;
constexpr uint32_t MOST150_IOCTL_GET_RX_LIGHT_LOCK_STATUS = 0xC0002094;
constexpr uint32_t MOST150_IOCTL_SWITCH_LED = 0xC0002118;
constexpr uint32_t MOST150_IOCTL_TWINKLE_POWER_LED = 0xC00020DC;
constexpr uint32_t MOST150_IOCTL_GET_DEVICE_STATE = 0xC00020C0;

constexpr size_t SPECIAL_NODE_INFO_SIZE = offsetof(s_qz_most150_special_node_info, reserved38);
static_assert(SPECIAL_NODE_INFO_SIZE == 38);

struct DeviceStateRequest {
  Most150Header header;
  uint8_t state[QZ_MOST150_DEVICE_STATE_SIZE];
};
static_assert(sizeof(DeviceStateRequest) == 88);

QZstatus Most150CoreStartup(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_STARTUP);
}

QZstatus Most150CoreShutdown(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_SHUTDOWN);
}

QZstatus Most150CoreSetDeviceMode(const MostCall& call, uint32_t deviceMode) {
  return most150SendWords(call, MOST150_IOCTL_SET_DEVICE_MODE, {deviceMode});
}

QZstatus Most150CoreGetDeviceMode(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_GET_DEVICE_MODE);
}

QZstatus Most150CoreSetFrequency(const MostCall& call, uint32_t frequency) {
  return most150SendWords(call, MOST150_IOCTL_SET_FREQUENCY, {frequency});
}

QZstatus Most150CoreGetFrequency(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_GET_FREQUENCY);
}

QZstatus Most150CoreGetMPR(const MostCall& call, uint32_t fromSpy) {
  return most150SendWords(call, MOST150_IOCTL_GET_MPR, {fromSpy});
}

QZstatus Most150CoreGetNPR(const MostCall& call, uint32_t fromSpy) {
  return most150SendWords(call, MOST150_IOCTL_GET_NPR, {fromSpy});
}

QZstatus Most150CoreSetSpecialNodeInfo(const MostCall& call,
                                       const s_qz_most150_special_node_info* info) {
  return most150SendRecord(call, MOST150_IOCTL_SET_SPECIAL_NODE_INFO, info, SPECIAL_NODE_INFO_SIZE);
}

QZstatus Most150CoreGetSpecialNodeInfo(const MostCall& call, uint32_t requestMask) {
  return most150SendWords(call, MOST150_IOCTL_GET_SPECIAL_NODE_INFO, {requestMask});
}

QZstatus Most150CoreGetSystemLockFlag(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_GET_SYSTEM_LOCK_FLAG);
}

QZstatus Most150CoreGetShutdownFlag(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_GET_SHUTDOWN_FLAG);
}

QZstatus Most150CoreSetSSOResult(const MostCall& call, uint32_t ssoCUStatus) {
  return most150SendWords(call, MOST150_IOCTL_SET_SSO_RESULT, {ssoCUStatus});
}

QZstatus Most150CoreGetSSOResult(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_GET_SSO_RESULT);
}

QZstatus Most150CoreSetTxLight(const MostCall& call, uint32_t txLight) {
  return most150SendWords(call, MOST150_IOCTL_SET_TX_LIGHT, {txLight});
}

QZstatus Most150CoreGetTxLight(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_GET_TX_LIGHT);
}

QZstatus Most150CoreSetTxLightPower(const MostCall& call, uint32_t attenuation) {
  return most150SendWords(call, MOST150_IOCTL_SET_TX_LIGHT_POWER, {attenuation});
}

QZstatus Most150CoreGetRxLightLockStatus(const MostCall& call, uint32_t fromSpy) {
  return most150SendWords(call, MOST150_IOCTL_GET_RX_LIGHT_LOCK_STATUS, {fromSpy});
}

QZstatus Most150CoreSwitchLed(const MostCall& call, uint32_t mask) {
  return most150SendWords(call, MOST150_IOCTL_SWITCH_LED, {mask});
}

QZstatus Most150CoreTwinklePowerLed(const MostCall& call) {
  return most150SendWords(call, MOST150_IOCTL_TWINKLE_POWER_LED);
}

QZstatus Most150CoreGetDeviceState(const MostCall& call, uint32_t size, void* state) {
  if (!ioPortIsReady(call.portHandle)) return QZ_ERR_INVALID_PORT;
  if (state == nullptr || size == 0) return QZ_ERR_WRONG_PARAMETER;

  DeviceStateRequest request{};
  std::memcpy(request.state, state, std::min<size_t>(size, sizeof(uint32_t)));
  uint32_t returned = 0;
  // This request has no use for its status word.
  const QZstatus status =
      canIoPortIoctl(call.portHandle, call.selector,
                     exchanging(MOST150_IOCTL_GET_DEVICE_STATE, request), &returned);
  if (status == QZ_SUCCESS && returned > sizeof request.header) {
    std::memcpy(state, request.state,
                std::min<size_t>({returned - sizeof request.header, size, sizeof request.state}));
  }
  return status;
}

}  // namespace

QZstatus qzMost150Startup(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreStartup, call);
  traceMostCall(status, "qzMost150Startup", call, "\n");
  return status;
}

QZstatus qzMost150Shutdown(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreShutdown, call);
  traceMostCall(status, "qzMost150Shutdown", call, "\n");
  return status;
}

QZstatus qzMost150SetDeviceMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                uint32_t deviceMode) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSetDeviceMode, call, deviceMode);
  traceMostCall(status, "qzMost150SetDeviceMode", call, " deviceMode=0x%x\n", deviceMode);
  return status;
}

QZstatus qzMost150GetDeviceMode(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetDeviceMode, call);
  traceMostCall(status, "Most150CoreGetDeviceMode", call, "\n");
  return status;
}

QZstatus qzMost150SetFrequency(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                               uint32_t frequency) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSetFrequency, call, frequency);
  traceMostCall(status, "qzMost150SetFrequency", call, " frequency=0x%x\n", frequency);
  return status;
}

QZstatus qzMost150GetFrequency(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetFrequency, call);
  traceMostCall(status, "qzMost150GetFrequency", call, "\n");
  return status;
}

QZstatus qzMost150GetMPR(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                         uint32_t fromSpy) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetMPR, call, fromSpy);
  traceMostCall(status, "qzMost150GetMpr", call, " fromSpy=0x%x\n", fromSpy);
  return status;
}

QZstatus qzMost150GetNPR(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                         uint32_t fromSpy) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetNPR, call, fromSpy);
  traceMostCall(status, "qzMost150GetNpr", call, " fromSpy=0x%x\n", fromSpy);
  return status;
}

QZstatus qzMost150SetSpecialNodeInfo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     const s_qz_most150_special_node_info* info) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSetSpecialNodeInfo, call, info);
  traceMostCall(status, "qzMost150SetSpecialNodeInfo", call, "\n");
  if (info != nullptr) {
    TRACE(MOST_BASIC,
          "  changemask=0x%x sbc=%d nodeAddress=0x%x groupAddress=0x%x ctrlSendAttempts=%d "
          "ctrlRetryTime=%d\n",
          info->changemask, info->sbc, info->nodeAddress, info->groupAddress,
          info->ctrlSendAttempts, info->ctrlRetryTime);
  }
  return status;
}

QZstatus qzMost150GetSpecialNodeInfo(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                     uint32_t requestMask) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetSpecialNodeInfo, call, requestMask);
  traceMostCall(status, "qzMost150GetSpecialNodeInfo", call, " requestMask=0x%x\n", requestMask);
  return status;
}

QZstatus qzMost150GetSystemLockFlag(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetSystemLockFlag, call);
  traceMostCall(status, "qzMost150GetSystemLockFlag", call, "\n");
  return status;
}

QZstatus qzMost150GetShutdownFlag(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetShutdownFlag, call);
  traceMostCall(status, "qzMost150GetShutdownFlag", call, "\n");
  return status;
}

QZstatus qzMost150SetSSOResult(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                               uint32_t ssoCUStatus) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSetSSOResult, call, ssoCUStatus);
  traceMostCall(status, "Most150CoreSetSSOResult", call, " ssoCUStatus=0x%x\n", ssoCUStatus);
  return status;
}

QZstatus qzMost150GetSSOResult(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetSSOResult, call);
  traceMostCall(status, "Most150CoreGetSSOResult", call, "\n");
  return status;
}

QZstatus qzMost150SetTxLight(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                             uint32_t txLight) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSetTxLight, call, txLight);
  traceMostCall(status, "qzMost150SetTxLight", call, " txLight=0x%x\n", txLight);
  return status;
}

QZstatus qzMost150GetTxLight(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetTxLight, call);
  traceMostCall(status, "qzMost150GetTxLight", call, "\n");
  return status;
}

QZstatus qzMost150SetTxLightPower(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                                  uint32_t attenuation) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSetTxLightPower, call, attenuation);
  traceMostCall(status, "qzMost150SetTxLightPower", call, " attenuation=0x%x\n", attenuation);
  return status;
}

QZstatus qzMost150GetRxLightLockStatus(uint32_t portHandle, uint64_t accessMask,
                                       uint16_t userHandle, uint32_t fromSpy) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreGetRxLightLockStatus, call, fromSpy);
  traceMostCall(status, "qzMost150GetRxLightLockStatus", call, " fromSpy=0x%x\n", fromSpy);
  return status;
}

QZstatus qzMost150SwitchLed(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle,
                            uint32_t mask) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreSwitchLed, call, mask);
  traceMostCall(status, "Most150CoreSwitchLed", call, " mask=0x%x\n", mask);
  return status;
}

QZstatus qzMost150TwinklePowerLed(uint32_t portHandle, uint64_t accessMask, uint16_t userHandle) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask, userHandle};
  const QZstatus status = callGuarded(Most150CoreTwinklePowerLed, call);
  traceMostCallBriefly(status, "qzMost150TwinklePowerLed", call);
  return status;
}

QZstatus qzMost150GetDeviceState(uint32_t portHandle, uint64_t accessMask, uint32_t size,
                                 void* state) {
  const ApiLock lock;
  const MostCall call{portHandle, accessMask};
  const QZstatus status = callGuarded(Most150CoreGetDeviceState, call, size, state);
  TRACE_STATUS(MOST_BASIC, status, "qzMost150GetDeviceState port=%d access=0x%" PRIx64 "\n",
               portHandle, accessMask);
  return status;
}
