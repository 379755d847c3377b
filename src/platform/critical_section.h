// A lock that its owner may enter again. Works with std::lock_guard and its relatives.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

class CriticalSection {
 public:
  explicit CriticalSection(uint32_t spinCount = 0);
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;
  ~CriticalSection();

  void lock();
  void unlock();

 private:
  alignas(8) std::byte storage_[48];  // Holds the system's own lock object.
};

}  // namespace platform
