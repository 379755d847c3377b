#include "platform/device.h"

#include "platform/windows/win32.h"

namespace platform {
namespace {

constexpr DWORD READ_AND_WRITE = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD SHARED = FILE_SHARE_READ | FILE_SHARE_WRITE;

}  // namespace

UniqueHandle openDevice(const char* path, uint32_t flagsAndAttributes) {
  return own(CreateFileA(path, READ_AND_WRITE, SHARED, nullptr, OPEN_EXISTING, flagsAndAttributes,
                         nullptr));
}

UniqueHandle openDevice(const char16_t* path, uint32_t flagsAndAttributes) {
  return own(CreateFileW(toWin32(path), READ_AND_WRITE, SHARED, nullptr, OPEN_EXISTING,
                         flagsAndAttributes, nullptr));
}

UniqueHandle openStorage(const char16_t* path, StorageAccess access) {
  return own(CreateFileW(toWin32(path), static_cast<DWORD>(access), SHARED, nullptr, OPEN_EXISTING,
                         0, nullptr));
}

bool deviceControl(Handle device, uint32_t code, const void* in, uint32_t inSize, void* out,
                   uint32_t outSize, uint32_t* bytesReturned) {
  DWORD returned = *bytesReturned;
  const BOOL done = DeviceIoControl(toWin32(device), code, const_cast<void*>(in), inSize, out,
                                    outSize, &returned, nullptr);
  *bytesReturned = returned;
  return done != FALSE;
}

}  // namespace platform
