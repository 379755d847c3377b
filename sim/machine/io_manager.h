// CreateFile and DeviceIoControl, for sim/native/ and sim/windows/.
#pragma once

#include <cstdint>
#include <string>

#include "sim/bytes.h"
#include "sim/machine/handles.h"

namespace sim {

struct OpenResult {
  Handle handle;  // Invalid on failure.
  uint32_t error;
};

OpenResult openDevice(const char* path, uint32_t flagsAndAttributes);
OpenResult openDevice(const char16_t* path, uint32_t flagsAndAttributes);

struct ControlResult {
  bool failed;
  uint32_t error;
  uint32_t returned;
};

ControlResult controlDevice(Handle device, uint32_t code, ByteView in, void* out, uint32_t outSize);

}  // namespace sim
