// A request that carries as many bytes as the application says, and that its reply overwrites.
#pragma once

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "core/io/device_request.h"

// The header's `size` is the number of bytes that follow it.
template <PlainBlock Header>
class BlobBlock {
 public:
  // With more, the size of the whole block would not fit 32 bits.
  static constexpr uint32_t MAX_SIZE = std::numeric_limits<uint32_t>::max() - sizeof(Header);

  explicit BlobBlock(const Header& header)
      : room_(header.size), bytes_(new (std::nothrow) std::byte[sizeof header + room_]()) {
    if (bytes_) std::memcpy(bytes_.get(), &header, sizeof header);
  }

  // False when there was no memory for it.
  explicit operator bool() const { return bytes_ != nullptr; }

  void fillFrom(const void* data) { std::memcpy(bytes_.get() + sizeof(Header), data, room_); }

  DeviceRequest request(uint32_t code) {
    const std::span whole(bytes_.get(), sizeof(Header) + room_);
    return {code, whole, whole};
  }

  // Answers how many bytes it has copied: what the reply says, but no more than were asked for.
  uint32_t copyReplyTo(void* buffer) const {
    Header reply;
    std::memcpy(&reply, bytes_.get(), sizeof reply);
    const uint32_t length = std::min(reply.size, room_);
    std::memcpy(buffer, bytes_.get() + sizeof reply, length);
    return length;
  }

 private:
  uint32_t room_;
  std::unique_ptr<std::byte[]> bytes_;
};
