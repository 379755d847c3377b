// The writer's side of a ring that a driver maps into the process.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/bytes.h"

namespace sim {

enum class RingFormat : uint32_t {
  events = 3,   // Entries of 48 bytes. Sizes and positions count entries.
  records = 4,  // Records that begin with their length. Sizes and positions count bytes.
};

constexpr uint32_t EVENT_SIZE = 48;

// One writer at a time; the library reads meanwhile, without any lock. The memory is exactly as
// large as the format says, so that a sanitizer sees a reader that strays or comes late.
class Ring {
 public:
  Ring(RingFormat format, uint32_t capacity);

  RingFormat format() const { return format_; }
  uint32_t capacity() const { return capacity_; }
  uint64_t address() const;

  uint32_t level() const;
  bool hasRoomFor(size_t bytes) const;
  // Writes the bytes as they are, sound or not, then publishes them. False when they do not fit.
  bool push(ByteView bytes);
  void flush();

  // Empties the ring with both sides at this position, so that what follows crosses the wrap.
  void restartAt(uint32_t position);
  // The header's words by offset, to check one or to spoil it.
  uint32_t word(size_t offset) const;
  void setWord(size_t offset, uint32_t value);

 private:
  struct Layout;

  RingFormat format_;
  const Layout& layout_;
  uint32_t capacity_;
  std::vector<uint32_t> memory_;
};

}  // namespace sim
