// A network driver denies access for two reasons, which applications are told apart.
#pragma once

#include "kqzapi/status.h"

// For requests that change a switch: it is running.
constexpr QZstatus deniedMeansOnline(QZstatus status) {
  return status == QZ_ERR_INVALID_ACCESS ? QZ_ERR_NET_ETH_SWITCH_IS_ONLINE : status;
}

// For requests that need a running network: it is not.
constexpr QZstatus deniedMeansOffline(QZstatus status) {
  return status == QZ_ERR_INVALID_ACCESS ? QZ_ERR_PORT_IS_OFFLINE : status;
}
