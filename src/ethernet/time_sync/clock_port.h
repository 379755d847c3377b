// The port through which an application reads the time of a domain.
#pragma once

#include <cstdint>

#include "kqzapi/time_sync.h"
#include "ports/driver_object_port.h"

class KTssIoCommonDriverIf final : public KCommonDriverInterface {
 public:
  explicit KTssIoCommonDriverIf(KIoPort& port) : port_(port) {}

  QZstatus setNotificationHandle(QZhandle* event, uint32_t queueLevel) override;

 private:
  KIoPort& port_;
};

// Its one driver object is the clock provider of the time-synchronisation service.
class KTssClockIoPort final : public KDriverObjectPort {
 public:
  static constexpr PortKind KIND = PortKind::clock;

  KTssClockIoPort() : KDriverObjectPort(KIND) {}

  QZstatus finalize() override { return QZ_ERR_NOT_IMPLEMENTED; }
  KCommonDriverInterface& driverInterface() override { return driverInterface_; }

  // A port is connected, and then made ready in one of two ways.
  QZstatus connect();
  QZstatus openOnDomain(const char* domainName);
  QZstatus setHwSyncClockConfiguration(const s_qz_ts_hw_sync_config& config);

  QZstatus getCurrentTime(uint64_t& refTime, uint64_t& slaveTime) const;
  QZstatus getDomainTime(s_qz_ts_domain_time& domainTime, uint64_t& slaveTime) const;
  QZstatus restartPtpClient() const;

 private:
  QZstatus checkState(PortState required) const;
  QZstatus sendWhenReady(const DeviceRequest& request) const;

  KTssIoCommonDriverIf driverInterface_{*this};
  uint32_t modeWord_ = 0;  // The API version that opened the port on its domain.
};
