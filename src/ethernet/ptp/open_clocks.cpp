#include "ethernet/ptp/open_clocks.h"

#include "ethernet/network_ports/eth_port_handle.h"

std::optional<UserClock> findUserClock(const char* caller, uint32_t clockHandle) {
  std::optional<UserClock> clock = userClocks().find(clockHandle);
  if (!clock)
    TRACE_PTP_ERROR("%s failed to obtain clock from clockHandle = %u\n", caller, clockHandle);
  return clock;
}

std::optional<PtpPort> findPtpPort(const char* caller, uint32_t ptpPortHandle) {
  std::optional<PtpPort> port = ptpPorts().find(ptpPortHandle);
  if (!port)
    TRACE_PTP_ERROR("%s failed to obtain port from ptpPortHandle = %u\n", caller, ptpPortHandle);
  return port;
}

QZstatus findPortDevice(const char* caller, const EthPortAddress& port, EthPortDevice& device) {
  const QZstatus status = ethCoreGetDeviceHandle(port.network.handle(), port.ethPortHandle,
                                                 device.portId, device.handle);
  if (status != QZ_SUCCESS) {
    TRACE_PTP_ERROR("%s failed to obtain deviceHandle for portHandle = %u (err = %u)\n", caller,
                    port.ethPortHandle, status);
  }
  return status;
}
