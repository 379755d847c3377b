#include "core/channels/channel_information.h"

namespace {

constexpr uint32_t CANIO_IOCTL_GET_CHIP_PARAM = 0x80002014;
constexpr uint32_t CANIO_IOCTL_GET_CARD_INFO = 0x8000209C;
constexpr uint32_t CANIO_IOCTL_GET_CHANNEL_INFO = 0x800020A0;
constexpr uint32_t CANIO_IOCTL_GET_OUTPUT_MODE = 0x800020C0;

}  // namespace

QZstatus canio_get_card_info(platform::Handle device, CardInformation& card) {
  card = {};
  return canioIoctl(device, exchanging(CANIO_IOCTL_GET_CARD_INFO, card));
}

QZstatus readChannelReplies(platform::Handle device, ChannelReplies& replies) {
  replies = {};
  for (const DeviceRequest& request :
       {exchanging(CANIO_IOCTL_GET_CARD_INFO, replies.card),
        exchanging(CANIO_IOCTL_GET_CHANNEL_INFO, replies.channel),
        exchanging(CANIO_IOCTL_GET_CHIP_PARAM, replies.chip),
        exchanging(CANIO_IOCTL_GET_OUTPUT_MODE, replies.outputMode)}) {
    if (const QZstatus status = canioIoctl(device, request); status != QZ_SUCCESS) return status;
  }
  return QZ_SUCCESS;
}
