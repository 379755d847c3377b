// The trace lines of failed TSN calls. Each function gives the status for the call to answer.
#pragma once

#include "core/trace.h"
#include "kqzapi/status.h"

constexpr const char* TSN_REQUEST_FAILED = "failed issuing IOCTL";

inline QZstatus tsnFailure(QZstatus answer, const char* call, const char* reason) {
  TRACE(DEVIO, "TSN::ERROR::%s %s\n", call, reason);
  return answer;
}

inline QZstatus tsnFailure(QZstatus answer, const char* call, const char* reason, QZstatus error) {
  TRACE(DEVIO, "TSN::ERROR::%s %s (err = %u)\n", call, reason, error);
  return answer;
}

// For a failed request that a driver denies while the device is offline.
inline QZstatus tsnOfflineOrFailure(const char* call, QZstatus status) {
  return status == QZ_ERR_INVALID_ACCESS
             ? tsnFailure(QZ_ERR_PORT_IS_OFFLINE, call, "port is offline - invalid access", status)
             : tsnFailure(status, call, TSN_REQUEST_FAILED, status);
}
