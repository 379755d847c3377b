/*
 * Carries out the range check, bulk writes, comparison and hex dump behind the blocks of bytes.
 * Reads at an offset and setBytes both go through checkRange, which halts before memory outside
 * the block is touched.
 */
#include "sim/bytes.h"

#include <algorithm>
#include <bit>
#include <ostream>

#include "sim/machine/machine.h"

namespace sim {

// The readers and setters copy integers as they lie in memory, so blocks are little-endian only on
// such a host.
static_assert(std::endian::native == std::endian::little);

// Subtracting, not adding, keeps a huge length from wrapping round. In a block of 8, 4 bytes at
// offset 6 halt, as 4 > 2; 0 bytes at offset 8 pass.
void checkRange(size_t offset, size_t length, size_t blockSize) {
  if (offset <= blockSize && length <= blockSize - offset) return;
  halt(std::to_string(length) + " bytes at offset " + std::to_string(offset) +
       " lie outside a block of " + std::to_string(blockSize));
}

// Needs one byte more than the text: "abc" at offset 4 takes bytes 4 to 7.
Bytes& Bytes::setText(size_t offset, std::string_view text) {
  return setBytes(offset, {text.data(), text.size()}).setU8(offset + text.size(), 0);
}

Bytes& Bytes::setBytes(size_t offset, ByteView bytes) {
  checkRange(offset, bytes.size(), size());
  std::copy_n(bytes.data(), bytes.size(), data() + offset);
  return *this;
}

Bytes& Bytes::fill(uint8_t value) {
  std::fill(bytes_.begin(), bytes_.end(), value);
  return *this;
}

Bytes& Bytes::resize(size_t size) {
  bytes_.resize(size);
  return *this;
}

bool operator==(ByteView left, ByteView right) {
  return left.size() == right.size() &&
         std::equal(left.data(), left.data() + left.size(), right.data());
}

// Sixteen bytes a line, led by their decimal offset, so that a failed comparison shows as a diff.
std::ostream& operator<<(std::ostream& out, ByteView bytes) {
  constexpr std::string_view DIGITS = "0123456789abcdef";
  out << bytes.size() << " bytes";
  for (size_t offset = 0; offset < bytes.size(); ++offset) {
    if (offset % 16 == 0) out << "\n    +" << offset << ':';
    if (offset % 4 == 0) out << ' ';
    out << DIGITS[bytes.u8(offset) / 16U] << DIGITS[bytes.u8(offset) % 16U];
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const Bytes& bytes) { return out << ByteView(bytes); }

}  // namespace sim
