#include "config/objects/identity_digests.h"

#include "core/bytes.h"

namespace {

constexpr uint64_t RESERVED_WORD = 0;

// A text counts without its terminator, a list without its length.
template <typename Value>
std::span<const std::byte> contentOf(const Value& value) {
  if constexpr (PlainBlock<Value>) {
    return bytesOf(value);
  } else {
    return std::as_bytes(std::span(value));
  }
}

// The width of each value is part of the digest.
template <typename... Values>
Sha256Digest digestOf(const Values&... values) {
  Sha256Context context;
  sha256_init(context);
  sha256_starts(context, false);
  (sha256_update(context, contentOf(values)), ...);
  Sha256Digest digest{};
  sha256_finish(context, digest);
  return digest;
}

}  // namespace

Sha256Digest identityDigest(const KNetwork& network) {
  return digestOf(network.name, network.configError, network.errorText);
}

Sha256Digest identityDigest(const KNetSegmentConfig& segment) {
  return digestOf(segment.linkName, segment.name, segment.hwType, segment.hwIndex,
                  segment.queueModeCapabilities, segment.segmentWord, segment.flags, segment.id,
                  RESERVED_WORD);
}

Sha256Digest identityDigest(const KNetVirtualPort& port) {
  return digestOf(port.name, port.id, port.flagBit2, uint32_t{port.removable}, RESERVED_WORD,
                  port.clockId);
}

Sha256Digest identityDigest(const KNetMeasurementPoint& port) {
  return digestOf(port.name, port.id, port.hwChannel, port.portIndex, port.notConnectable,
                  port.flagBit2, port.featureFlags, port.portMapValues, port.clockIds);
}
