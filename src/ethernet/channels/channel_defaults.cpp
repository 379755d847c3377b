// The configuration that an Ethernet channel starts with.
#include <algorithm>

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "ethernet/channels/request_header.h"
#include "ethernet/export_trace.h"
#include "kqzapi/ethernet_channel.h"

namespace {

constexpr uint32_t ETH_IOCTL_SET_DEFAULT_CONFIG = 0xD0002030;
constexpr uint32_t ETH_IOCTL_GET_DEFAULT_CONFIG = 0xD0002034;

struct DefaultConfigBlock {
  EthRequestHeader header;
  uint8_t data[QZ_ETH_MAX_DEFAULT_CONFIG_SIZE];
};
static_assert(sizeof(DefaultConfigBlock) == 164);

// Runs `use` on the port's device for the channel. Without a port, opens the device for that time.
template <typename Use>
QZstatus withChannelDevice(uint32_t portHandle, uint32_t channelIndex, const uint8_t* buffer,
                           Use use) {
  KCanIoPort* port = canIoPortGetReady(portHandle);
  if (port == nullptr && portHandle != QZ_INVALID_PORT_HANDLE) return QZ_ERR_INVALID_PORT;
  if (buffer == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (channelIndex >= channelList().count()) return QZ_ERR_INVALID_CHAN_INDEX;
  if (!channelList()[channelIndex].present) return QZ_ERR_HW_NOT_PRESENT;

  if (port == nullptr) {
    const OpenChannel channel(channelList()[channelIndex]);
    return channel ? use(channel.handle()) : channel.status();
  }
  if (!port->holdsChannel(channelIndex)) return QZ_ERR_INVALID_CHAN_INDEX;
  const PortChannel& channel = port->channel(channelIndex);
  return channel.open ? use(channel.handle) : QZ_ERR_INVALID_ACCESS;
}

QZstatus ethCoreGetDefaultConfig(uint32_t portHandle, uint32_t channelIndex, uint8_t* buffer,
                                 uint32_t size) {
  return withChannelDevice(portHandle, channelIndex, buffer, [&](platform::Handle device) {
    std::fill_n(buffer, size, uint8_t{0});
    DefaultConfigBlock block{};
    uint32_t returned = 0;
    const QZstatus status =
        canioIoctl(device, exchanging(ETH_IOCTL_GET_DEFAULT_CONFIG, block), &returned);
    if (status == QZ_SUCCESS)
      std::ranges::copy(firstOf(block.data, std::min(returned, size)), buffer);
    return status;
  });
}

QZstatus ethCoreSetDefaultConfig(uint32_t portHandle, uint32_t channelIndex, const uint8_t* data,
                                 uint32_t size) {
  return withChannelDevice(portHandle, channelIndex, data, [&](platform::Handle device) {
    DefaultConfigBlock block{};
    std::copy_n(data, std::min(size, QZ_ETH_MAX_DEFAULT_CONFIG_SIZE), block.data);
    const QZstatus status = canioIoctl(device, exchanging(ETH_IOCTL_SET_DEFAULT_CONFIG, block));
    const bool delayed = block.header.result == QZ_ERR_ETH_SET_CONFIG_DELAYED;
    return status == QZ_SUCCESS && delayed ? QZ_PENDING : status;
  });
}

}  // namespace

QZstatus qzEthCoreGetDefaultConfig(uint32_t portHandle, uint32_t channelIndex, uint8_t* buffer,
                                   uint32_t size) {
  const ApiLock lock;
  return traceResult("qzEthCoreGetDefaultConfig: ethCoreGetDefaultConfig",
                     callGuarded(ethCoreGetDefaultConfig, portHandle, channelIndex, buffer, size));
}

QZstatus qzEthCoreSetDefaultConfig(uint32_t portHandle, uint32_t channelIndex, const uint8_t* data,
                                   uint32_t size) {
  const ApiLock lock;
  return traceResult("qzEthCoreSetDefaultConfig: ethCoreSetDefaultConfig",
                     callGuarded(ethCoreSetDefaultConfig, portHandle, channelIndex, data, size));
}
