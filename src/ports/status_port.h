// The port of QZ_BUS_STATUS, which gathers the drivers' status devices.
#pragma once

#include <cstdint>

#include "ports/driver_object_port.h"
#include "ports/port_table.h"

class KStatusIoCommonDriverIf final : public KCommonDriverInterface {
 public:
  explicit KStatusIoCommonDriverIf(KIoPort& port) : port_(port) {}

  QZstatus setNotificationHandle(QZhandle* event, uint32_t queueLevel) override;
  CloseFunction getCloseFunction() const override { return ioPortClose; }

 private:
  KIoPort& port_;
};

// It is never marked as opened, and never gets a queue.
class KStatusIoPort final : public KDriverObjectPort {
 public:
  static constexpr PortKind KIND = PortKind::status;

  explicit KStatusIoPort(uint32_t queueSize);

  QZstatus finalize() override;
  KCommonDriverInterface& driverInterface() override { return driverInterface_; }
  void abandon() override;

  QZstatus statusIoPortAttachProviders();
  QZstatus statusIoPortAddProvider(uint32_t kind, const char* name, uint32_t id);
  // The event that tells of changes in time synchronisation. A port has one at most.
  QZstatus statusIoPortCreateNotificationEvent(QZhandle* event);

 private:
  KStatusIoCommonDriverIf driverInterface_{*this};
  platform::UniqueHandle timeSyncEvent_;
};

// Writes the handle on success only.
QZstatus statusIoPortCreate(uint32_t& portHandle, uint32_t queueSize);

// Ready or not. Null when the handle names no port of this kind.
inline KStatusIoPort* statusIoPortGet(uint32_t portHandle) {
  return portAs<KStatusIoPort>(ioPortGet(portHandle));
}
