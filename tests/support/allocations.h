// Counting and failing the library's allocations. For native tests and benchmarks only.
#pragma once

#include <cstddef>

namespace support {

// Watches operator new, on every thread, while it lives; one at a time. What the simulator
// allocates is not seen, but what the test itself allocates is: keep assertions outside its scope.
class AllocationWatch {
 public:
  // The nth allocation, counted from 1, fails. With 0 none does.
  explicit AllocationWatch(size_t failingAllocation = 0);
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;
  ~AllocationWatch();

  size_t count() const;
  bool hasFailed() const;  // False after a sequence that allocated fewer times.

 private:
  size_t first_;
  size_t failing_;
};

}  // namespace support
