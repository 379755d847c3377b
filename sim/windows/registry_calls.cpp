// The DLL's calls to the registry are real. Those here can be watched and failed.
#include "sim/machine/script.h"
#include "sim/windows/redirect.h"

namespace sim {
namespace {

LSTATUS WINAPI enumValue(HKEY key, DWORD index, wchar_t* name, DWORD* length, DWORD* reserved,
                         DWORD* type, BYTE* data, DWORD* size) {
  if (const uint32_t fault = enterCall("RegEnumValueW", index)) return static_cast<LSTATUS>(fault);
  return RegEnumValueW(key, index, name, length, reserved, type, data, size);
}

const Redirect REDIRECT{"RegEnumValueW", enumValue};

}  // namespace
}  // namespace sim
