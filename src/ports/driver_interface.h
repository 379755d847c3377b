// How the exports that serve every kind of port reach one.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "kqzapi/status.h"
#include "platform/handle.h"

// The open devices that share one clock.
struct ResetClockEntry {
  bool isVirtualClock = false;
  bool hasNoQueueModeCapability = false;
  uint64_t busTypes = 0;  // Of all ports that contributed.
  std::vector<platform::Handle> devices{};
};

// By clock index.
using ResetClockMap = std::map<uint32_t, ResetClockEntry>;

// A kind of port overrides what it supports.
class KCommonDriverInterface {
 public:
  using CloseFunction = QZstatus (*)(uint32_t portHandle);

  virtual ~KCommonDriverInterface() = default;

  virtual QZstatus setTimerRate(uint32_t /*rate*/) { return QZ_ERR_NOT_IMPLEMENTED; }
  virtual QZstatus setTimerRateAndChannel(uint64_t* /*selector*/, uint32_t* /*rate*/) {
    return QZ_ERR_NOT_IMPLEMENTED;
  }
  virtual QZstatus ResetClock() { return QZ_ERR_NOT_IMPLEMENTED; }
  virtual QZstatus collectResetClocks(ResetClockMap& /*clocks*/) { return QZ_ERR_NOT_IMPLEMENTED; }
  virtual QZstatus generateSyncPulse(uint64_t /*selector*/) { return QZ_ERR_NOT_IMPLEMENTED; }
  virtual QZstatus setNotification(QZhandle* /*event*/, uint32_t /*queueLevel*/) {
    return QZ_ERR_NOT_IMPLEMENTED;
  }
  virtual QZstatus setNotificationHandle(QZhandle* /*event*/, uint32_t /*queueLevel*/) {
    return QZ_ERR_NOT_IMPLEMENTED;
  }
  virtual void setApplicationTimeSync(bool /*on*/) {}
  // Null for a port that qzClosePort must leave alone.
  virtual CloseFunction getCloseFunction() const { return nullptr; }
};
