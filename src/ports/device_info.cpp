// A channel's version text and a device's region code. Both can be reached without a port.
#include <array>

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "ports/channel_port/senders.h"

namespace {

constexpr uint32_t CANIO_IOCTL_GET_VERSION_INFO = 0x800025A8;
constexpr uint32_t CANIO_IOCTL_SET_REGION_CODE = 0x800025AC;

struct RegionCodeRequest {
  uint32_t regionCode;
  uint32_t parameter;
};
static_assert(sizeof(RegionCodeRequest) == 8);

bool isChannelIndex(uint32_t portHandle, uint64_t selector) {
  if (portHandle == QZ_INVALID_PORT_HANDLE) return true;
  const KCanIoPort* port = canIoPortGet(portHandle);
  return port != nullptr && port->accessType() == PortAccessType::index &&
         selector != QZ_ALL_CHANNELS;
}

QZstatus kcanGetChannelVersionInfo(uint32_t portHandle, uint64_t selector, char* text,
                                   uint32_t size) {
  if (text == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (isChannelIndex(portHandle, selector) && selector >= channelList().count())
    return QZ_ERR_INVALID_CHAN_INDEX;
  if (portHandle != QZ_INVALID_PORT_HANDLE && !ioPortIsReady(portHandle))
    return QZ_ERR_INVALID_PORT;

  std::array<char, 512> reply{};
  const DeviceRequest request = fetching(CANIO_IOCTL_GET_VERSION_INFO, reply);
  const QZstatus status =
      portHandle == QZ_INVALID_PORT_HANDLE
          ? sendToClosedChannel(channelList()[static_cast<uint32_t>(selector)], request)
          : canIoPortIoctl(portHandle, selector, request);
  copyText({text, size}, terminableTextIn(reply));
  return status;
}

QZstatus kcanSetDeviceRegionCode(uint32_t hwType, uint32_t hwIndex, uint32_t regionCode,
                                 uint32_t parameter) {
  s_canio_channel* record = canio_find_channel_by_hw(hwType, hwIndex);
  if (record == nullptr || regionCode == 0) return QZ_ERR_WRONG_PARAMETER;
  return sendToClosedChannel(
      *record, sending(CANIO_IOCTL_SET_REGION_CODE, RegionCodeRequest{regionCode, parameter}));
}

}  // namespace

QZstatus qzGetChannelVersionInfo(uint32_t portHandle, uint64_t selector, char* text,
                                 uint32_t size) {
  const ApiLock lock;
  const QZstatus status = callGuarded(kcanGetChannelVersionInfo, portHandle, selector, text, size);
  TRACE(DEVIO, "qzapi: qzGetChannelVersionInfo, qzGetChannelVersionInfo result %x\n", status);
  return status;
}

QZstatus qzSetDeviceRegionCode(uint32_t hwType, uint32_t hwIndex, uint32_t regionCode,
                               uint32_t parameter) {
  const ApiLock lock;
  const QZstatus status =
      callGuarded(kcanSetDeviceRegionCode, hwType, hwIndex, regionCode, parameter);
  TRACE(DEVIO, "qzapi: qzSetDeviceRegionCode, qzSetDeviceRegionCode result %x\n", status);
  return status;
}
