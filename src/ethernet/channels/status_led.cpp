// Flashing an Ethernet channel's LED, so that the user can find its socket.
#include <algorithm>
#include <limits>

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "ethernet/channels/request_header.h"
#include "ethernet/export_trace.h"
#include "kqzapi/ethernet_channel.h"

namespace {

constexpr uint32_t ETH_IOCTL_TWINKLE_LED = 0xD000201C;

constexpr uint32_t MASK_BITS = std::numeric_limits<uint64_t>::digits;

QZstatus ethCoreTwinkleStatusLed(uint32_t portHandle, uint64_t selector, uint16_t userHandle) {
  EthRequestHeader block{userHandle};
  const DeviceRequest request = exchanging(ETH_IOCTL_TWINKLE_LED, block);
  if (portHandle != QZ_INVALID_PORT_HANDLE) return canIoPortIoctl(portHandle, selector, request);

  KCanioChannelList& channels = channelList();
  for (uint32_t index = 0; index < std::min(channels.count(), MASK_BITS); ++index) {
    if (hasBit(selector, index) && channels[index].present)
      return sendToClosedChannel(channels[index], request);
  }
  return QZ_ERR_HW_NOT_PRESENT;
}

QZstatus ethCoreTwinkleStatusLedEx(uint32_t portHandle, uint32_t channelIndex) {
  if (channelIndex >= channelList().count()) return QZ_ERR_INVALID_CHAN_INDEX;
  EthRequestHeader block;
  const DeviceRequest request = exchanging(ETH_IOCTL_TWINKLE_LED, block);
  return portHandle != QZ_INVALID_PORT_HANDLE
             ? canIoPortChannelIoctl(portHandle, channelIndex, request)
             : sendToClosedChannel(channelList()[channelIndex], request);
}

}  // namespace

QZstatus qzEthTwinkleStatusLed(uint32_t portHandle, uint64_t selector, uint16_t userHandle) {
  const ApiLock lock;
  return traceResult("qzEthTwinkleStatusLed: ethCoreTwinkleStatusLed",
                     callGuarded(ethCoreTwinkleStatusLed, portHandle, selector, userHandle));
}

QZstatus qzEthTwinkleStatusLedEx(uint32_t portHandle, uint32_t channelIndex) {
  const ApiLock lock;
  return traceResult("qzEthTwinkleStatusLedEx: ethCoreTwinkleStatusLedEx",
                     callGuarded(ethCoreTwinkleStatusLedEx, portHandle, channelIndex));
}
