// What a device says about its TSN features. No network needs to be open.
#include <algorithm>
#include <array>

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "ethernet/export_trace.h"
#include "ethernet/tsn/failure_trace.h"
#include "kqzapi/tsn.h"

namespace {

constexpr uint32_t ETH_IOCTL_NET_TSN_GET_INFO = 0xD0002194;

struct TsnInformationBlock {
  uint64_t header;
  std::array<uint32_t, 4> info;
  uint8_t bytes24[48];
};
static_assert(sizeof(TsnInformationBlock) == 72);

QZstatus ethCoreTsnPipeGetInfo(uint32_t hwType, uint32_t hwIndex, uint32_t* info) {
  constexpr const char* CALL = "ethCoreTsnPipeGetInfo";
  if (info == nullptr) return QZ_ERR_WRONG_PARAMETER;

  for (s_canio_channel& record : channelList()) {
    if (!record.present || !record.isOnDevice(hwType, hwIndex) ||
        record.connectedBusType != QZ_BUS_ETHERNET)
      continue;
    const OpenChannel channel(record);
    if (!channel) continue;

    TsnInformationBlock block{};
    const QZstatus status =
        canioIoctl(channel.handle(), exchanging(ETH_IOCTL_NET_TSN_GET_INFO, block));
    if (status != QZ_SUCCESS) return tsnOfflineOrFailure(CALL, status);
    std::ranges::copy(block.info, info);
    return QZ_SUCCESS;
  }
  return tsnFailure(QZ_ERR_PORT_IS_OFFLINE, CALL, "device NOT found", QZ_ERR_PORT_IS_OFFLINE);
}

}  // namespace

QZstatus qzNetPipeGetInfo(uint32_t hwType, uint32_t hwIndex, uint32_t info[4]) {
  const ApiLock lock;
  return traceStatusName(callGuarded(ethCoreTsnPipeGetInfo, hwType, hwIndex, info));
}
