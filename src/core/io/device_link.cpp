#include "core/io/device_link.h"

#include "core/io/device_request.h"
#include "platform/device.h"

namespace {

constexpr uint32_t CANIO_IOCTL_REQUEST_ACCESS = 0x80002150;

struct AccessRequest {
  InterfaceObject object;
  InterfaceAccess access;
  uint32_t interfaceChannel;
  uint32_t word12;
  uint8_t reserved[44]{};
};
static_assert(sizeof(AccessRequest) == 60);

}  // namespace

platform::UniqueHandle canio_open_by_name(const std::string& path, OpenMark mark) {
  return platform::openDevice(path.c_str(), static_cast<uint32_t>(mark));
}

QZstatus canio_open_via_interface(const std::string& path, OpenMark mark, uint32_t interfaceChannel,
                                  InterfaceAccess& access, platform::UniqueHandle& device,
                                  InterfaceObject object) {
  platform::UniqueHandle opened = canio_open_by_name(path, mark);
  if (!opened) return win32ErrorToStatus();

  AccessRequest request{.object = object,
                        .access = access,
                        .interfaceChannel = interfaceChannel,
                        .word12 = object == InterfaceObject::segment ? 1U : 0U};
  uint32_t returned = 0;
  const QZstatus status =
      canioIoctl(opened.get(), exchanging(CANIO_IOCTL_REQUEST_ACCESS, request), &returned);
  if (status != QZ_SUCCESS) return status;
  if (returned < sizeof request) return QZ_ERROR;

  access = request.access;
  device = std::move(opened);
  return QZ_SUCCESS;
}

QZstatus canio_close_handle(platform::Handle& handle) {
  const platform::Handle closing = std::exchange(handle, platform::Handle::invalid);
  return !platform::isValid(closing) || platform::closeHandle(closing) ? QZ_SUCCESS
                                                                       : win32ErrorToStatus();
}
