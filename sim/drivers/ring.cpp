#include "sim/drivers/ring.h"

#include <algorithm>
#include <atomic>

#include "sim/machine/machine.h"

namespace sim {

struct Ring::Layout {
  size_t capacity;  // The offsets of the header's words, and of the data.
  size_t read;
  size_t write;
  size_t data;
  size_t unit;  // The bytes that one position stands for.

  static const Layout& of(RingFormat format) {
    static constexpr Layout EVENTS{68, 64, 60, 76, EVENT_SIZE};
    static constexpr Layout RECORDS{84, 92, 96, 100, 1};
    return format == RingFormat::events ? EVENTS : RECORDS;
  }
};

Ring::Ring(RingFormat format, uint32_t capacity)
    : format_(format),
      layout_(Layout::of(format)),
      capacity_(capacity),
      memory_((layout_.data + capacity * layout_.unit + 3) / 4) {
  Bytes header(layout_.data);
  header.setU32(0, static_cast<uint32_t>(format)).setU32(layout_.capacity, capacity);
  if (format == RingFormat::events) {
    header.setU32(4, EVENT_SIZE).setU32(8, 1).setU32(16, 1).setText(24, "kintor rx q 3.0");
  }
  std::memcpy(memory_.data(), header.data(), header.size());
}

uint64_t Ring::address() const { return reinterpret_cast<uintptr_t>(memory_.data()); }

uint32_t Ring::level() const {
  return (word(layout_.write) % capacity_ + capacity_ - word(layout_.read) % capacity_) % capacity_;
}

// A full ring would look like an empty one, so the last position stays free.
bool Ring::hasRoomFor(size_t bytes) const { return level() + bytes / layout_.unit < capacity_; }

bool Ring::push(ByteView bytes) {
  if (bytes.size() % layout_.unit != 0) halt("an entry of a format-3 ring has 48 bytes");
  if (!hasRoomFor(bytes.size())) return false;

  uint8_t* data = reinterpret_cast<uint8_t*>(memory_.data()) + layout_.data;
  const size_t position = word(layout_.write) % capacity_;
  const size_t beforeWrap = std::min(bytes.size(), (capacity_ - position) * layout_.unit);
  std::copy_n(bytes.data(), beforeWrap, data + position * layout_.unit);
  std::copy_n(bytes.data() + beforeWrap, bytes.size() - beforeWrap, data);
  setWord(layout_.write,
          static_cast<uint32_t>((position + bytes.size() / layout_.unit) % capacity_));
  return true;
}

void Ring::flush() { setWord(layout_.read, word(layout_.write)); }

void Ring::restartAt(uint32_t position) {
  setWord(layout_.write, position);
  flush();
}

uint32_t Ring::word(size_t offset) const {
  checkRange(offset, 4, layout_.data);
  auto& stored = const_cast<uint32_t&>(memory_[offset / 4]);  // atomic_ref takes no const.
  return std::atomic_ref(stored).load(std::memory_order_acquire);
}

void Ring::setWord(size_t offset, uint32_t value) {
  checkRange(offset, 4, layout_.data);
  std::atomic_ref(memory_[offset / 4]).store(value, std::memory_order_release);
}

}  // namespace sim
