// The Ethernet-port clocks and the PTP ports that the application has opened.
#pragma once

#include <cstdint>
#include <optional>

#include "core/process_wide.h"
#include "ethernet/network_ports/kept_network_handle.h"
#include "ethernet/ptp/handle_list.h"
#include "platform/handle.h"

#define TRACE_PTP_ERROR(...) TRACE(DEVIO, "EthCoreTs::ERROR::" __VA_ARGS__)

// A virtual port or measurement point. Its device is looked up for each request, because the
// application may close the network at any time.
struct EthPortAddress {
  KeptNetworkHandle network;
  uint32_t ethPortHandle;
};

struct EthClockId {
  uint32_t number;
  uint32_t hwType;
  uint32_t hwIndex;

  bool operator==(const EthClockId&) const = default;
};

struct UserClock : EthPortAddress {
  EthClockId id;

  bool isTwinOf(const UserClock& other) const {
    return network.handle() == other.network.handle() && id == other.id;
  }
};

struct PtpPort : EthPortAddress {
  uint32_t clockHandle;
  uint32_t driverPortId;

  bool isTwinOf(const PtpPort& other) const {
    return network.handle() == other.network.handle() && ethPortHandle == other.ethPortHandle &&
           clockHandle == other.clockHandle;
  }
};

using UserClockList = HandleList<UserClock>;
using PtpPortList = HandleList<PtpPort>;

inline UserClockList& userClocks() { return ProcessWide<UserClockList>::get(); }
inline PtpPortList& ptpPorts() { return ProcessWide<PtpPortList>::get(); }

struct EthPortDevice {
  uint16_t portId = 0;
  platform::Handle handle = platform::Handle::invalid;
};

// Each traces its failure in the name of `caller`.
std::optional<UserClock> findUserClock(const char* caller, uint32_t clockHandle);
std::optional<PtpPort> findPtpPort(const char* caller, uint32_t ptpPortHandle);
QZstatus findPortDevice(const char* caller, const EthPortAddress& port, EthPortDevice& device);
