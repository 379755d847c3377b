#include "platform/critical_section.h"

#include "platform/windows/win32.h"

namespace platform {
namespace {

CRITICAL_SECTION* section(std::byte* storage) {
  return reinterpret_cast<CRITICAL_SECTION*>(storage);
}

}  // namespace

CriticalSection::CriticalSection(uint32_t spinCount) {
  static_assert(sizeof(CRITICAL_SECTION) <= sizeof storage_);
  InitializeCriticalSectionAndSpinCount(section(storage_), spinCount);
}

CriticalSection::~CriticalSection() { DeleteCriticalSection(section(storage_)); }

void CriticalSection::lock() { EnterCriticalSection(section(storage_)); }

void CriticalSection::unlock() { LeaveCriticalSection(section(storage_)); }

}  // namespace platform
