// The PTP instance of an open clock: starting and stopping it, its ports, and its time.
#include "core/io/device_request.h"
#include "ethernet/ptp/open_clocks.h"
#include "kqzapi/network.h"

namespace {

constexpr uint32_t PTP_IOCTL_OPEN_PORT = 0x80042010;
constexpr uint32_t PTP_IOCTL_SET_TIME = 0x80042014;
constexpr uint32_t PTP_IOCTL_START_STOP = 0x80042028;

enum class InstanceMode : uint32_t { stop = 1, start = 2 };

struct StartStopRequest {
  uint32_t clockNumber;
  InstanceMode mode;
  uint8_t reserved[60]{};
};
static_assert(sizeof(StartStopRequest) == 68);

struct OpenPortBlock {
  uint32_t clockNumber;
  uint16_t portId;
  uint16_t reserved6 = 0;
  int32_t word8;
  uint32_t driverPortId = 0;
  uint8_t reserved16[64]{};
};
static_assert(sizeof(OpenPortBlock) == 80);

#pragma pack(push, 4)
struct SetTimeRequest {
  uint32_t clockNumber;
  s_qz_ptp_time time;
  uint64_t word20;
  uint32_t reserved28 = 0;
  uint64_t word32;
  uint32_t word40;
  uint8_t reserved44[68]{};
};
#pragma pack(pop)
static_assert(sizeof(SetTimeRequest) == 112);

QZstatus startStopClockInstance(uint32_t clockHandle, InstanceMode mode) {
  if (clockHandle == QZ_PTP_INVALID_HANDLE) return QZ_ERR_INVALID_HANDLE;
  const std::optional<UserClock> clock = findUserClock(__func__, clockHandle);
  if (!clock) return QZ_ERR_INVALID_HANDLE;
  EthPortDevice device;
  QZstatus status = findPortDevice(__func__, *clock, device);
  if (status != QZ_SUCCESS) return status;

  const StartStopRequest request{clock->id.number, mode};
  status = canioIoctl(device.handle, sending(PTP_IOCTL_START_STOP, request));
  if (status != QZ_SUCCESS) {
    TRACE_PTP_ERROR("startStopClockInstance failed to start clock instance for clockId = %u \n",
                    clock->id.number);
  }
  return status;
}

QZstatus ethCoreTsPtpOpenPort(uint32_t clockHandle, uint32_t ethPortHandle, int32_t argument3,
                              uint32_t* ptpPortHandle) {
  if (ptpPortHandle == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (clockHandle == QZ_PTP_INVALID_HANDLE || ethPortHandle == QZ_NET_INVALID_HANDLE ||
      argument3 == -1)
    return QZ_ERR_INVALID_HANDLE;
  const std::optional<UserClock> clock = findUserClock(__func__, clockHandle);
  if (!clock) return QZ_ERR_WRONG_PARAMETER;

  PtpPort port{{clock->network, ethPortHandle}, clockHandle, QZ_PTP_INVALID_HANDLE};
  EthPortDevice device;
  if (const QZstatus status = findPortDevice(__func__, port, device); status != QZ_SUCCESS)
    return status;
  if (ptpPorts().holdsTwinOf(port)) {
    TRACE_PTP_ERROR("ethCoreTsPtpOpenPort PTP port already open at portHandle = %u\n",
                    ethPortHandle);
    return QZ_ERR_TWICE_REGISTER;
  }

  OpenPortBlock block{.clockNumber = clock->id.number, .portId = device.portId, .word8 = argument3};
  if (canioIoctl(device.handle, exchanging(PTP_IOCTL_OPEN_PORT, block)) != QZ_SUCCESS) {
    TRACE_PTP_ERROR("ethCoreTsPtpOpenPort failed to open PTP port for clockId = %u \n",
                    clock->id.number);
    return QZ_ERROR;
  }
  port.driverPortId = block.driverPortId;
  const QZstatus status = ptpPorts().ethCoreTsAddHandle(port, *ptpPortHandle);
  if (status != QZ_SUCCESS) {
    TRACE_PTP_ERROR(
        "ethCoreTsPtpOpenPort failed to add PTP port to open PTP port list for portHandle = %u "
        "(err = %u)\n",
        ethPortHandle, status);
  }
  return status;
}

QZstatus ethCoreTsPtpSetTime(uint32_t clockHandle, const s_qz_ptp_time* time,
                             const uint64_t* argument3, uint64_t argument4, uint32_t argument5) {
  if (clockHandle == QZ_PTP_INVALID_HANDLE) return QZ_ERR_INVALID_HANDLE;
  if (time == nullptr || argument3 == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const std::optional<UserClock> clock = findUserClock(__func__, clockHandle);
  if (!clock) return QZ_ERR_WRONG_PARAMETER;
  EthPortDevice device;
  QZstatus status = findPortDevice(__func__, *clock, device);
  if (status != QZ_SUCCESS) return status;

  const SetTimeRequest request{.clockNumber = clock->id.number,
                               .time = *time,
                               .word20 = *argument3,
                               .word32 = argument4,
                               .word40 = argument5};
  status = sendIgnoringReply(device.handle, PTP_IOCTL_SET_TIME, request);
  if (status != QZ_SUCCESS)
    TRACE_PTP_ERROR("ethCoreTsPtpSetTime failed to set time for clockId = %u \n", clock->id.number);
  return status;
}

}  // namespace

QZstatus qzNetTsPtpStartInstance(uint32_t clockHandle, uint32_t reserved) {
  if (reserved != 0) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(startStopClockInstance, clockHandle, InstanceMode::start);
}

QZstatus qzNetTsPtpStopInstance(uint32_t clockHandle, uint32_t reserved) {
  if (reserved != 0) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(startStopClockInstance, clockHandle, InstanceMode::stop);
}

QZstatus qzNetTsPtpOpenPort(uint32_t clockHandle, uint32_t ethPortHandle, int32_t argument3,
                            uint32_t* ptpPortHandle) {
  const ApiLock lock;
  return callGuarded(ethCoreTsPtpOpenPort, clockHandle, ethPortHandle, argument3, ptpPortHandle);
}

QZstatus qzNetTsPtpSetTime(uint32_t clockHandle, const s_qz_ptp_time* time,
                           const uint64_t* argument3, uint64_t argument4, uint32_t argument5,
                           uint64_t /*unused*/) {
  const ApiLock lock;
  return callGuarded(ethCoreTsPtpSetTime, clockHandle, time, argument3, argument4, argument5);
}
