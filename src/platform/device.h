// Device objects of the kernel drivers. Failures leave their reason in the thread's last error.
#pragma once

#include <cstdint>

#include "platform/handle.h"

namespace platform {

// Opens an existing device for reading and writing, shared for both.
UniqueHandle openDevice(const char* path, uint32_t flagsAndAttributes);
UniqueHandle openDevice(const char16_t* path, uint32_t flagsAndAttributes);

// Opens a volume or a disk with too few rights to touch its data, which any user may do.
enum class StorageAccess : uint32_t { none = 0, readAttributes = 0x80 };
UniqueHandle openStorage(const char16_t* path, StorageAccess access);

// One synchronous control-code request. `in` and `out` may be the same block.
bool deviceControl(Handle device, uint32_t code, const void* in, uint32_t inSize, void* out,
                   uint32_t outSize, uint32_t* bytesReturned);

}  // namespace platform
