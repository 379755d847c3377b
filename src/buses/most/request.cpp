#include "buses/most/request.h"

#include <algorithm>

namespace {

// Only its first `length` bytes travel.
struct Most25Request {
  uint32_t length;
  uint32_t command;
  uint32_t userHandle;
  std::byte payload[sizeof(s_qz_most_async_busload)];  // The largest.
};
static_assert(sizeof(Most25Request) == 1044);

// `reply` is empty for a request that goes one way.
QZstatus transfer(const MostCall& call, Most25Operation operation,
                  std::span<const std::byte> payload, std::span<std::byte> reply) {
  if (payload.size() > sizeof Most25Request::payload) return QZ_ERR_WRONG_PARAMETER;
  const size_t length = offsetof(Most25Request, payload) + payload.size();
  Most25Request request{static_cast<uint32_t>(length), operation.command, call.userHandle, {}};
  std::ranges::copy(payload, request.payload);

  const std::span<std::byte> block = writableBytesOf(request).first(length);
  const QZstatus status =
      canIoPortIoctl(call.portHandle, call.selector,
                     {operation.code, block, reply.empty() ? std::span<std::byte>() : block});
  std::copy_n(request.payload, reply.size(), reply.begin());
  return status;
}

}  // namespace

QZstatus most25Send(const MostCall& call, Most25Operation operation,
                    std::span<const std::byte> payload) {
  return transfer(call, operation, payload, {});
}

QZstatus most25Exchange(const MostCall& call, Most25Operation operation,
                        std::span<std::byte> payload) {
  return transfer(call, operation, payload, payload);
}
