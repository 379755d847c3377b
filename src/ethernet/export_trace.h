// The two forms of trace line that the Ethernet exports write. Both answer the status they trace.
#pragma once

#include "core/trace.h"
#include "kqzapi/status.h"

// `call` names the export and its core.
inline QZstatus traceResult(const char* call, QZstatus status) {
  TRACE_STATUS(DEVIO, status, "%s result %u(%s)\n", call, status, qzGetErrorString(status));
  return status;
}

inline QZstatus traceStatusName(QZstatus status) {
  TRACE_STATUS(DEVIO, status, "%s\n", qzGetErrorString(status));
  return status;
}
