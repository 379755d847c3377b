#include "tests/support/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "sim/machine/machine.h"

namespace support {
namespace {

// Relaxed, so that the watch puts no order between threads that would hide a race.
constexpr auto RELAXED = std::memory_order_relaxed;
std::atomic<bool> watching = false;
std::atomic<size_t> allocations = 0;
std::atomic<size_t> failingNumber = 0;

void* tryAllocate(size_t size) {
  if (watching.load(RELAXED) && !sim::isInsideSimulator() &&
      allocations.fetch_add(1, RELAXED) + 1 == failingNumber.load(RELAXED)) {
    return nullptr;
  }
  return std::malloc(size == 0 ? 1 : size);
}

void* allocate(size_t size) {
  if (void* memory = tryAllocate(size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

AllocationWatch::AllocationWatch(size_t failingAllocation)
    : first_(allocations.load(RELAXED)), failing_(failingAllocation) {
  failingNumber.store(first_ + failing_, RELAXED);
  watching.store(true, RELAXED);
}

AllocationWatch::~AllocationWatch() { watching.store(false, RELAXED); }

size_t AllocationWatch::count() const { return allocations.load(RELAXED) - first_; }

bool AllocationWatch::hasFailed() const { return failing_ != 0 && count() >= failing_; }

}  // namespace support

// Every form is replaced, since the sanitizers bring their own of each.
void* operator new(size_t size) { return support::allocate(size); }
void* operator new[](size_t size) { return support::allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return support::tryAllocate(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return support::tryAllocate(size);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
