// The Windows headers, and the conversions between their types and ours.
#pragma once

#include <windows.h>

#include <bit>

#include "platform/handle.h"

namespace platform {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline HANDLE toWin32(Handle handle) { return std::bit_cast<HANDLE>(handle); }
inline UniqueHandle own(HANDLE handle) { return UniqueHandle(std::bit_cast<Handle>(handle)); }

inline const wchar_t* toWin32(const char16_t* text) {
  return reinterpret_cast<const wchar_t*>(text);
}
inline wchar_t* toWin32(char16_t* text) { return reinterpret_cast<wchar_t*>(text); }

}  // namespace platform
