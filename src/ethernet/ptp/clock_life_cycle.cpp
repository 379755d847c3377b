// Opening and closing the clock of an Ethernet port, which several segments may share.
#include <utility>
#include <vector>

#include "core/io/device_request.h"
#include "ethernet/network_ports/eth_port_handle.h"
#include "ethernet/ptp/open_clocks.h"
#include "kqzapi/network.h"

namespace {

constexpr uint32_t PTP_IOCTL_GET_CLOCK_ID = 0x80042004;
constexpr uint32_t PTP_IOCTL_OPEN_CLOCK = 0x80042008;
constexpr uint32_t PTP_IOCTL_CLOSE_CLOCK = 0x8004200C;
constexpr uint32_t PTP_IOCTL_JOIN_CLOCK = 0x8004202C;

struct ClockIdBlock {
  uint16_t portId;
  uint16_t reserved2 = 0;
  uint32_t word4;
  EthClockId clockId{};
  uint8_t reserved20[64]{};
};
static_assert(sizeof(ClockIdBlock) == 84);

struct OpenClockBlock {
  uint32_t word0;
  uint32_t word4;
  uint32_t clockNumber;
  uint32_t clockWord = 0;  // The segment that opens the clock answers it; the others are told it.
  uint8_t reserved[76]{};
};
static_assert(sizeof(OpenClockBlock) == 92);

struct CloseClockRequest {
  uint32_t clockNumber;
  uint8_t reserved[36]{};
};
static_assert(sizeof(CloseClockRequest) == 40);

QZstatus findSegmentsOf(const UserClock& clock, std::vector<platform::Handle>& devices) {
  return ethCoreGetDeviceHandles(clock.id.number, clock.id.hwType, clock.id.hwIndex,
                                 clock.network.handle(), devices);
}

QZstatus failForNoSegment(const char* caller) {
  TRACE_PTP_ERROR(
      "%s::ethCoreGetDeviceHandles failed to find any segment the clock is configured on!\n",
      caller);
  return QZ_ERR_NOT_FOUND;
}

QZstatus failToOpen(const UserClock& clock) {
  TRACE_PTP_ERROR("ethCoreTsEthOpenClock failed to open clock for clockId = %u \n",
                  clock.id.number);
  return QZ_ERROR;
}

// The clock is listed, and open on its port's own segment. It stays listed unless a segment
// refuses.
QZstatus joinOtherSegments(const UserClock& clock, platform::Handle ownDevice,
                           const OpenClockBlock& request, uint32_t& clockHandle) {
  std::vector<platform::Handle> devices;
  if (const QZstatus status = findSegmentsOf(clock, devices); status != QZ_SUCCESS) {
    TRACE_PTP_ERROR(
        "ethCoreTsEthOpenClock::ethCoreGetDeviceHandles failed look up all segments the clock is "
        "configured on! (err = %u)\n",
        status);
    return status;
  }
  if (devices.empty()) return failForNoSegment("ethCoreTsEthOpenClock");
  if (devices.size() == 1) return QZ_SUCCESS;

  for (const platform::Handle device : devices) {
    if (device == ownDevice) continue;
    if (sendIgnoringReply(device, PTP_IOCTL_JOIN_CLOCK, request) == QZ_SUCCESS) continue;
    userClocks().remove(std::exchange(clockHandle, QZ_PTP_INVALID_HANDLE));
    return failToOpen(clock);
  }
  return QZ_SUCCESS;
}

QZstatus ethCoreTsEthOpenClock(uint32_t networkHandle, uint32_t ethPortHandle, uint32_t argument3,
                               uint32_t argument4, uint32_t argument5, uint32_t* clockHandle) {
  if (clockHandle == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (ethPortHandle == QZ_NET_INVALID_HANDLE) {
    TRACE_PTP_ERROR("ethCoreTsEthOpenClock portHandle not available\n");
    return QZ_ERR_INVALID_PORT;
  }
  const EthPortAddress port{KeptNetworkHandle(networkHandle), ethPortHandle};
  EthPortDevice device;
  if (const QZstatus status = findPortDevice(__func__, port, device); status != QZ_SUCCESS)
    return status;

  ClockIdBlock idBlock{.portId = device.portId, .word4 = argument3};
  if (canioIoctl(device.handle, exchanging(PTP_IOCTL_GET_CLOCK_ID, idBlock)) != QZ_SUCCESS) {
    TRACE_PTP_ERROR("ethCoreTsEthOpenClock failed to obtain clockId for portHandle = %u\n",
                    ethPortHandle);
    return QZ_ERROR;
  }
  const UserClock clock{port, idBlock.clockId};
  if (userClocks().holdsTwinOf(clock)) {
    TRACE_PTP_ERROR("ethCoreTsEthOpenClock clock already open at portHandle = %u\n", ethPortHandle);
    return QZ_ERR_TWICE_REGISTER;
  }

  OpenClockBlock opened{argument4, argument5, clock.id.number};
  if (canioIoctl(device.handle, exchanging(PTP_IOCTL_OPEN_CLOCK, opened)) != QZ_SUCCESS)
    return failToOpen(clock);
  const QZstatus status = userClocks().ethCoreTsAddHandle(clock, *clockHandle);
  if (status != QZ_SUCCESS) {
    TRACE_PTP_ERROR(
        "ethCoreTsEthOpenClock failed to add new clock in open UserClockList (err = %u)\n", status);
    return status;
  }
  return joinOtherSegments(clock, device.handle,
                           {argument4, argument5, clock.id.number, opened.clockWord}, *clockHandle);
}

QZstatus ethCoreTsCloseClock(uint32_t clockHandle) {
  const std::optional<UserClock> clock = findUserClock(__func__, clockHandle);
  if (!clock) return QZ_ERR_WRONG_PARAMETER;
  userClocks().remove(clockHandle);
  EthPortDevice ownDevice;
  if (const QZstatus status = findPortDevice(__func__, *clock, ownDevice); status != QZ_SUCCESS)
    return status;
  std::vector<platform::Handle> devices;
  findSegmentsOf(*clock, devices);
  if (devices.empty()) return failForNoSegment(__func__);

  const CloseClockRequest request{clock->id.number};
  for (const platform::Handle device : devices) {
    if (device == ownDevice.handle) TRACE(DEVIO, "EthCoreTs::INFO::ethCoreTsCloseClock: match!\n");
    if (sendIgnoringReply(device, PTP_IOCTL_CLOSE_CLOCK, request) == QZ_SUCCESS) continue;
    TRACE_PTP_ERROR("ethCoreTsCloseClock failed to close clock for clockHandle = %u\n",
                    clockHandle);
    return QZ_ERROR;
  }
  return QZ_SUCCESS;
}

}  // namespace

QZstatus qzNetTsEthOpenClock(uint32_t networkHandle, uint32_t ethPortHandle, uint32_t argument3,
                             uint32_t argument4, uint32_t argument5, uint32_t* clockHandle) {
  const ApiLock lock;
  return callGuarded(ethCoreTsEthOpenClock, networkHandle, ethPortHandle, argument3, argument4,
                     argument5, clockHandle);
}

QZstatus qzNetTsCloseClock(uint32_t clockHandle) {
  const ApiLock lock;
  return callGuarded(ethCoreTsCloseClock, clockHandle);
}
