#include "core/io/device_request.h"

#include <limits>

#include "platform/device.h"

QZstatus canioIoctl(platform::Handle device, const DeviceRequest& request,
                    uint32_t* bytesReturned) {
  constexpr size_t MAX_BLOCK_SIZE = std::numeric_limits<uint32_t>::max();
  if (request.in.size() > MAX_BLOCK_SIZE || request.out.size() > MAX_BLOCK_SIZE)
    return QZ_ERR_WRONG_PARAMETER;

  uint32_t returned = 0;
  const bool succeeded = platform::deviceControl(
      device, request.code, request.in.data(), static_cast<uint32_t>(request.in.size()),
      request.out.data(), static_cast<uint32_t>(request.out.size()), &returned);
  if (bytesReturned != nullptr) *bytesReturned = returned;
  return succeeded ? QZ_SUCCESS : win32ErrorToStatus();
}
