// ARINC 429: channel parameters, batches of messages, and events.
#include "kqzapi/a429.h"

#include <algorithm>

#include "buses/common/record_senders.h"
#include "core/export_frame.h"
#include "ports/receive/record_reader.h"

namespace {

constexpr uint32_t A429_IOCTL_SET_CHANNEL_PARAMS = 0xE0002004;
constexpr uint32_t A429_IOCTL_TRANSMIT = 0xE0002008;

// Sent up to its last message. It comes back with the count of those that the device has sent.
struct A429TransmitBlock {
  uint32_t count;
  s_qz_a429_message messages[QZ_A429_MAX_MESSAGES];
};
static_assert(sizeof(A429TransmitBlock) == 64756);

QZstatus a429SetChannelParams(uint32_t portHandle, uint64_t selector,
                              const s_qz_a429_channel_params* params) {
  return sendRecordIfReady(portHandle, selector, A429_IOCTL_SET_CHANNEL_PARAMS, params);
}

QZstatus a429Transmit(uint32_t portHandle, uint64_t selector, uint32_t count, uint32_t* sent,
                      const s_qz_a429_message* messages) {
  if (sent == nullptr || messages == nullptr) return QZ_ERR_WRONG_PARAMETER;
  *sent = 0;
  if (count > QZ_A429_MAX_MESSAGES) return QZ_ERROR;

  A429TransmitBlock block;  // Too large to clear for every call. All that is sent of it is written.
  block.count = count;
  std::copy_n(messages, count, block.messages);
  const std::span bytes =
      writableBytesOf(block).first(sizeof block.count + count * sizeof *messages);

  // Each channel gets the block as the one before it gave it back.
  return forSelectedChannels(
      canIoPortGetReady(portHandle), selector, [&](const PortChannel& channel) {
        uint32_t replySize = 0;
        const QZstatus status =
            canioIoctl(channel.handle, {A429_IOCTL_TRANSMIT, bytes, bytes}, &replySize);
        // Without a reply the block still holds the count that was offered.
        const bool failedSilently = status != QZ_SUCCESS && replySize < sizeof block.count;
        block.count = failedSilently ? 0 : std::min(block.count, count);
        *sent = block.count;
        return status;
      });
}

QZstatus a429Receive(uint32_t portHandle, s_qz_a429_event& event) {
  return receiveRecord("a429Receive", portHandle, writableBytesOf(event));
}

}  // namespace

QZstatus qzA429SetChannelParams(uint32_t portHandle, uint64_t selector,
                                const s_qz_a429_channel_params* params) {
  const ApiLock lock;
  return callGuarded(a429SetChannelParams, portHandle, selector, params);
}

QZstatus qzA429Transmit(uint32_t portHandle, uint64_t selector, uint32_t count, uint32_t* sent,
                        const s_qz_a429_message* messages) {
  const ApiLock lock;
  if (const QZstatus status = checkInterfaceVersion(portHandle, QZ_INTERFACE_VERSION_4);
      status != QZ_SUCCESS)
    return status;
  if (const QZstatus status = checkAccessParams(portHandle, selector); status != QZ_SUCCESS)
    return status;
  return callGuarded(a429Transmit, portHandle, selector, count, sent, messages);
}

QZstatus qzA429Receive(uint32_t portHandle, s_qz_a429_event* event) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  return callGuarded(a429Receive, portHandle, *event);
}
