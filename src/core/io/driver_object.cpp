#include "core/io/driver_object.h"

#include <array>

#include "core/io/device_link.h"

namespace {

constexpr uint32_t CANIO_IOCTL_USE_STATUS_PORT = 0x800023D4;

constexpr int LAST_INSTANCE = 63;
constexpr size_t MAX_LINK_LENGTH = 199;

}  // namespace

QZstatus KCanioDriverObject::ioctl(const DeviceRequest& deviceRequest,
                                   uint32_t* bytesReturned) const {
  if (!isOpen()) return QZ_ERR_INVALID_HANDLE;
  return canioIoctl(handle(), deviceRequest, bytesReturned);
}

QZstatus KCanioStatusPort::open() {
  if (isOpen()) return QZ_ERR_INVALID_ACCESS;
  for (int instance = 1; instance <= LAST_INSTANCE; ++instance) {
    const std::string link =
        deviceLink(path_ + '.' + std::to_string(instance)).substr(0, MAX_LINK_LENGTH);
    handle_ = canio_open_by_name(link, OpenMark::unmarked);
    if (isOpen()) return QZ_SUCCESS;
    if (win32ErrorToStatus() != QZ_ERR_INVALID_ACCESS) break;
  }
  return QZ_ERROR;
}

QZstatus KCanioStatusPort::readCardInfo() {
  if (const QZstatus status = open(); status != QZ_SUCCESS) return status;
  const QZstatus status = canio_get_card_info(handle(), card_);
  close();
  return status;
}

std::shared_ptr<KCanioDriverObject> KCanioStatusPort::clone() const {
  auto copy = std::make_shared<KCanioStatusPort>(path_);
  copy->card_ = card_;
  return copy;
}

QZstatus KCanioStatusPort::request() {
  std::array<uint8_t, 20> block{};
  return ioctl(exchanging(CANIO_IOCTL_USE_STATUS_PORT, block));
}
