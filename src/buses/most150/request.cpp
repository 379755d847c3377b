#include "buses/most150/request.h"

#include <algorithm>

namespace {

// Only as much of it travels as the payload fills.
struct Most150Request {
  Most150Header header;
  std::byte payload[2048];
};
static_assert(sizeof(Most150Request) == 2056);

// `reply` is empty when nobody wants the payload back.
Most150Result transfer(const MostCall& call, uint32_t code, std::span<const std::byte> payload,
                       std::span<std::byte> reply) {
  KCanIoPort* port = canIoPortGetReady(call.portHandle);
  if (port == nullptr) return {QZ_ERR_INVALID_PORT};
  if (port->checkSelector(call.selector) != QZ_SUCCESS) return {QZ_ERR_INVALID_CHANNEL_MASK};
  if (payload.size() > sizeof Most150Request::payload) return {QZ_ERR_WRONG_PARAMETER};

  Most150Request request{{call.userHandle, 0}, {}};
  std::ranges::copy(payload, request.payload);
  const auto block = writableBytesOf(request).first(sizeof request.header + payload.size());

  // All channels share the block, so its status word is read before the next can overwrite it.
  Most150Result result;
  result.request = forSelectedChannels(port, call.selector, [&](const PortChannel& channel) {
    const QZstatus status = canioIoctl(channel.handle, {code, block, block});
    if (result.device == QZ_SUCCESS) result.device = request.header.deviceStatus();
    return status;
  });
  std::copy_n(request.payload, reply.size(), reply.begin());
  return result;
}

}  // namespace

QZstatus most150Send(const MostCall& call, uint32_t code, std::span<const std::byte> payload) {
  return transfer(call, code, payload, {}).answer();
}

Most150Result most150Exchange(const MostCall& call, uint32_t code, std::span<std::byte> payload) {
  return transfer(call, code, payload, payload);
}
