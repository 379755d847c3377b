// From Windows errors to statuses.
#pragma once

#include <cstdint>

#include "kqzapi/status.h"

// Windows' "already exists", which keeps its number and has no public name.
constexpr QZstatus STATUS_NAME_IS_TAKEN = 183;

// The status of the call that has just failed on this thread. Never QZ_SUCCESS.
QZstatus win32ErrorToStatus();

// For requests that older drivers do not know, and can do without.
constexpr QZstatus ignoreNotImplemented(QZstatus status) {
  return status == QZ_ERR_NOT_IMPLEMENTED ? QZ_SUCCESS : status;
}
