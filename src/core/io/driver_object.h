// Device objects of the drivers that are not channels.
#pragma once

#include <memory>
#include <string>

#include "core/channels/channel_information.h"
#include "core/io/device_request.h"

class KCanioDriverObject {
 public:
  static constexpr uint32_t TYPE_STATUS_PORT = 3;

  virtual ~KCanioDriverObject() = default;

  virtual uint32_t type() const = 0;
  virtual QZstatus open() = 0;
  // Opens the object for the request, and leaves it closed.
  virtual QZstatus readCardInfo() = 0;
  // A closed object with the same path and card information.
  virtual std::shared_ptr<KCanioDriverObject> clone() const = 0;
  // Tells the driver that the object is now in use.
  virtual QZstatus request() = 0;

  bool isOpen() const { return static_cast<bool>(handle_); }
  platform::Handle handle() const { return handle_.get(); }
  const std::string& path() const { return path_; }
  bool matches(uint32_t hwType, uint32_t hwIndex) const {
    return card_.hwType == hwType && card_.hwIndex == hwIndex;
  }

  QZstatus ioctl(const DeviceRequest& deviceRequest, uint32_t* bytesReturned = nullptr) const;
  void close() { handle_.reset(); }
  // Lets the handle outlive this object. See `KIoPort::abandon`.
  void abandon() { handle_.release(); }

 protected:
  explicit KCanioDriverObject(std::string path) : path_(std::move(path)) {}

  std::string path_;
  platform::UniqueHandle handle_;
  CardInformation card_{};
};

// A status device or a time-synchronisation device.
class KCanioStatusPort final : public KCanioDriverObject {
 public:
  explicit KCanioStatusPort(std::string path) : KCanioDriverObject(std::move(path)) {}

  uint32_t type() const override { return TYPE_STATUS_PORT; }
  QZstatus open() override;
  QZstatus readCardInfo() override;
  std::shared_ptr<KCanioDriverObject> clone() const override;
  QZstatus request() override;
};
