// One synchronous control-code request to a driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/bytes.h"
#include "core/status.h"
#include "platform/handle.h"

// Refers to the caller's blocks. Made with the functions below, or by hand for a block whose size
// is only known at run time.
struct DeviceRequest {
  uint32_t code;
  std::span<const std::byte> in{};
  std::span<std::byte> out{};
};

// A request block and no reply.
template <PlainBlock Block>
DeviceRequest sending(uint32_t code, const Block& block) {
  return {code, bytesOf(block), {}};
}

// A reply and no request block.
template <PlainBlock Block>
DeviceRequest fetching(uint32_t code, Block& reply) {
  return {code, {}, writableBytesOf(reply)};
}

template <PlainBlock Request, PlainBlock Reply>
DeviceRequest exchanging(uint32_t code, const Request& request, Reply& reply) {
  return {code, bytesOf(request), writableBytesOf(reply)};
}

// One block that the reply overwrites.
template <PlainBlock Block>
DeviceRequest exchanging(uint32_t code, Block& block) {
  return exchanging(code, block, block);
}

// Answers success, or the status of the Windows error. `bytesReturned` is what the driver says,
// also of a failed request: it is not checked against the size of the reply.
QZstatus canioIoctl(platform::Handle device, const DeviceRequest& request,
                    uint32_t* bytesReturned = nullptr);

// For the many requests that must offer room for a reply, although nobody reads it.
template <PlainBlock Block>
QZstatus sendIgnoringReply(platform::Handle device, uint32_t code, Block block) {
  return canioIoctl(device, exchanging(code, block));
}
