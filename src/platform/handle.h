// Handles of the operating system, and the type that owns one.
#pragma once

#include <cstdint>
#include <utility>

namespace platform {

// The 64-bit value of a device, event, thread or process handle, as drivers expect it in a block.
// A device that does not open is `invalid`; any other object that cannot be made is `none`.
enum class Handle : uint64_t { none = 0, invalid = ~uint64_t{0} };

constexpr bool isValid(Handle handle) {
  return handle != Handle::none && handle != Handle::invalid;
}

// A close that succeeds keeps the thread's last error, so a failure can be mapped after clean-up.
bool closeHandle(Handle handle);

class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~UniqueHandle() { reset(); }

  explicit operator bool() const { return isValid(handle_); }
  Handle get() const { return handle_; }
  Handle release() { return std::exchange(handle_, Handle::invalid); }

  void reset(Handle handle = Handle::invalid) {
    const Handle old = std::exchange(handle_, handle);
    if (isValid(old)) closeHandle(old);
  }

 private:
  Handle handle_ = Handle::invalid;
};

}  // namespace platform
