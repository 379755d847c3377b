// Blocks of bytes, read and written at literal offsets, little-endian.
// An access outside the block ends the process with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class ByteView;

void checkRange(size_t offset, size_t length, size_t blockSize);

// The reading side of ByteView and Bytes.
template <class Block>
class ByteReader {
 public:
  template <class T>
  T get(size_t offset = 0) const {
    T value;
    std::memcpy(&value, at(offset, sizeof value), sizeof value);
    return value;
  }
  uint8_t u8(size_t offset) const { return get<uint8_t>(offset); }
  uint16_t u16(size_t offset) const { return get<uint16_t>(offset); }
  uint32_t u32(size_t offset) const { return get<uint32_t>(offset); }
  uint64_t u64(size_t offset) const { return get<uint64_t>(offset); }

  // Up to the terminator, the end of the field or the end of the block, whichever is first.
  std::string text(size_t offset, size_t fieldSize = SIZE_MAX) const {
    const auto* start = reinterpret_cast<const char*>(at(offset, 0));
    const size_t rest = block().size() - offset;
    const std::string_view field(start, fieldSize < rest ? fieldSize : rest);
    return std::string(field.substr(0, field.find('\0')));
  }

  ByteView slice(size_t offset, size_t length) const;

 private:
  const Block& block() const { return static_cast<const Block&>(*this); }
  const uint8_t* at(size_t offset, size_t length) const {
    checkRange(offset, length, block().size());
    return block().data() + offset;
  }
};

// Somebody else's bytes.
class ByteView : public ByteReader<ByteView> {
 public:
  ByteView() = default;
  ByteView(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// A block of its own. The setters chain:
//   EXPECT_EQ(request.in, Bytes(12).setU32(4, 1));
class Bytes : public ByteReader<Bytes> {
 public:
  Bytes() = default;
  explicit Bytes(size_t size) : bytes_(size) {}  // All zero.
  Bytes(std::initializer_list<uint8_t> bytes) : bytes_(bytes) {}
  Bytes(ByteView view) : bytes_(view.data(), view.data() + view.size()) {}

  // The bytes of a record or an array.
  template <class T>
  static Bytes of(const T& value) {
    return ByteView(&value, sizeof value);
  }

  operator ByteView() const { return {data(), size()}; }
  const uint8_t* data() const { return bytes_.data(); }
  uint8_t* data() { return bytes_.data(); }
  size_t size() const { return bytes_.size(); }

  Bytes& setU8(size_t offset, uint8_t value) { return setBytes(offset, {&value, 1}); }
  Bytes& setU16(size_t offset, uint16_t value) { return setBytes(offset, {&value, 2}); }
  Bytes& setU32(size_t offset, uint32_t value) { return setBytes(offset, {&value, 4}); }
  Bytes& setU64(size_t offset, uint64_t value) { return setBytes(offset, {&value, 8}); }
  Bytes& setBits(size_t offset, uint32_t bits) { return setU32(offset, u32(offset) | bits); }
  Bytes& clearBits(size_t offset, uint32_t bits) { return setU32(offset, u32(offset) & ~bits); }
  Bytes& setText(size_t offset, std::string_view text);  // With its terminator.
  Bytes& setBytes(size_t offset, ByteView bytes);
  Bytes& fill(uint8_t value);
  Bytes& resize(size_t size);  // New bytes are zero.

 private:
  std::vector<uint8_t> bytes_;
};

template <class Block>
ByteView ByteReader<Block>::slice(size_t offset, size_t length) const {
  return {at(offset, length), length};
}

bool operator==(ByteView left, ByteView right);
std::ostream& operator<<(std::ostream& out, ByteView bytes);
std::ostream& operator<<(std::ostream& out, const Bytes& bytes);

}  // namespace sim
