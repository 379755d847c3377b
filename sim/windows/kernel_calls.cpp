// The DLL's calls for devices and handles, time and tracing.
#include "sim/machine/clock.h"
#include "sim/machine/io_manager.h"
#include "sim/machine/script.h"
#include "sim/windows/redirect.h"

namespace sim {
namespace {

Handle fromWin32(HANDLE handle) { return std::bit_cast<Handle>(handle); }

// The simulator's own Windows calls must not show in the library's last error.
class KeepLastError {
 public:
  ~KeepLastError() { SetLastError(error_); }

 private:
  DWORD error_ = GetLastError();
};

template <class Char>
HANDLE WINAPI createFile(const Char* path, DWORD /*access*/, DWORD /*sharing*/, void* /*security*/,
                         DWORD /*disposition*/, DWORD flagsAndAttributes, HANDLE /*model*/) {
  const OpenResult result = openDevice(path, flagsAndAttributes);
  SetLastError(result.error);
  return platform::toWin32(result.handle);
}

BOOL WINAPI deviceIoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out,
                            DWORD outSize, DWORD* returned, OVERLAPPED* /*overlapped*/) {
  const DWORD earlierError = GetLastError();
  const ControlResult result = controlDevice(fromWin32(device), code, {in, inSize}, out, outSize);
  *returned = result.returned;
  SetLastError(result.failed ? result.error : earlierError);
  return result.failed ? FALSE : TRUE;
}

BOOL WINAPI close(HANDLE handle) {
  const bool wasOpen = sim::removeHandle(fromWin32(handle));
  if (!isSimulated(fromWin32(handle))) return CloseHandle(handle);
  return wasOpen ? TRUE : failWith(error::INVALID_HANDLE, FALSE);
}

// Events are real, and only watched. Those with manual reset belong to the C++ runtime.
HANDLE WINAPI createEvent(SECURITY_ATTRIBUTES* security, BOOL manualReset, BOOL signalled,
                          const char* name) {
  if (manualReset != FALSE) return CreateEventA(security, manualReset, signalled, name);
  if (const uint32_t fault = enterCall("CreateEventA")) return failWith(fault, nullptr);
  HANDLE event = CreateEventA(security, manualReset, signalled, name);
  if (event != nullptr) trackHandle(fromWin32(event), HandleKind::event);
  return event;
}

int WINAPI wideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* text, int length,
                               char* out, int room, const char* fallback, BOOL* usedFallback) {
  // A conversion asks for the length first. That call stands for the whole of it.
  if (codePage == CP_UTF8 && out == nullptr) {
    if (const uint32_t fault = enterCall("WideCharToMultiByte")) return failWith(fault, 0);
  }
  return WideCharToMultiByte(codePage, flags, text, length, out, room, fallback, usedFallback);
}

void WINAPI outputDebugString(const char* line) { recordTraceLine(line); }

void WINAPI sleepFor(DWORD milliseconds) {
  const KeepLastError keep;
  sleep(milliseconds);
}

UINT WINAPI beginPeriod(UINT milliseconds) { return enterCall("timeBeginPeriod", milliseconds); }

UINT WINAPI endPeriod(UINT milliseconds) { return enterCall("timeEndPeriod", milliseconds); }

const Redirect REDIRECTS[] = {
    {"CreateFileA", createFile<char>},
    {"CreateFileW", createFile<char16_t>},
    {"DeviceIoControl", deviceIoControl},
    {"CloseHandle", close},
    {"CreateEventA", createEvent},
    {"WideCharToMultiByte", wideCharToMultiByte},
    {"OutputDebugStringA", outputDebugString},
    {"Sleep", sleepFor},
    {"timeBeginPeriod", beginPeriod},
    {"timeEndPeriod", endPeriod},
};

}  // namespace
}  // namespace sim
