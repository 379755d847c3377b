#include "core/queues/fifo.h"

#include "core/bytes.h"

namespace {

// One reading of the header. The driver can change the header at any time, so everything is
// checked against this copy and taken from it.
class FifoView {
 public:
  explicit FifoView(c_fifo& fifo)
      : fifo_(fifo),
        write_(fifo.writeOffset.load()),
        read_(fifo.readOffset.load()),
        size_(fifo.dataSize) {}

  FifoResult require(size_t length) {
    if (length == 0) return FifoResult::zeroLength;
    if (size_ != 0 && read_ == write_) return FifoResult::empty;
    if (read_ >= size_ || write_ >= size_) return giveUp();
    return length <= ringDistance(read_, write_, size_) ? FifoResult::ok
                                                        : FifoResult::notEnoughData;
  }

  FifoResult requireRecord(uint32_t& length) {
    if (const FifoResult result = require(sizeof length); result != FifoResult::ok) return result;
    copyTo(writableBytesOf(length));
    // A ring never gets quite full, so a record of the ring's own size could never be complete.
    if (length < sizeof length || length >= size_) return giveUp();
    return require(length);
  }

  // The next bytes, which must have been required.
  FifoRecord next(size_t length) const {
    return {reinterpret_cast<const std::byte*>(&fifo_ + 1), size_, read_,
            static_cast<uint32_t>(length)};
  }

  void copyTo(std::span<std::byte> destination) const {
    next(destination.size()).copyTo(destination, 0);
  }

  void consume(size_t length) { c_fifo_release(fifo_, next(length)); }

 private:
  // Nothing tells where the next record starts, and waiting would block the queue for ever.
  FifoResult giveUp() {
    fifo_.readOffset.publish(write_);
    return FifoResult::corrupt;
  }

  c_fifo& fifo_;
  uint32_t write_;
  uint32_t read_;
  uint32_t size_;
};

}  // namespace

uint32_t c_fifo_level(const c_fifo& fifo) {
  return ringDistance(fifo.readOffset.load(), fifo.writeOffset.load(), fifo.dataSize);
}

FifoResult c_fifo_peek(c_fifo& fifo, uint32_t& recordLength) {
  return FifoView(fifo).requireRecord(recordLength);
}

FifoResult c_fifo_peek(c_fifo& fifo, FifoRecord& record) {
  FifoView view(fifo);
  uint32_t length = 0;
  const FifoResult result = view.requireRecord(length);
  if (result == FifoResult::ok) record = view.next(length);
  return result;
}

FifoResult c_fifo_read(c_fifo& fifo, std::span<std::byte> destination) {
  FifoView view(fifo);
  if (const FifoResult result = view.require(destination.size()); result != FifoResult::ok)
    return result;
  view.copyTo(destination);
  view.consume(destination.size());
  return FifoResult::ok;
}

FifoResult c_fifo_skip(c_fifo& fifo, uint32_t length) {
  FifoView view(fifo);
  const FifoResult result = view.require(length);
  if (result == FifoResult::ok) view.consume(length);
  return result;
}

FifoResult c_fifo_read_record(c_fifo& fifo, std::span<std::byte> record) {
  FifoView view(fifo);
  uint32_t length = 0;
  if (const FifoResult result = view.requireRecord(length); result != FifoResult::ok) return result;
  const bool fits = length <= record.size();
  if (fits) view.copyTo(record.first(length));
  view.consume(length);
  return fits ? FifoResult::ok : FifoResult::recordTooLong;
}
