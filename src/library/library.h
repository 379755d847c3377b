// All the state of a loaded library.
#pragma once

#include "buses/lin/lin_module.h"
#include "config/objects/handle_map.h"
#include "core/channels/channel_list.h"
#include "core/clock_list.h"
#include "core/discovery/device_names.h"
#include "core/export_frame.h"
#include "core/process_wide.h"
#include "core/registry/registry_request.h"
#include "core/remote_driver_table.h"
#include "core/settings.h"
#include "core/trace.h"
#include "ethernet/default_config/store.h"
#include "ethernet/networks/network_devices.h"
#include "ethernet/networks/network_list.h"
#include "ethernet/ptp/open_clocks.h"
#include "library/start.h"
#include "ports/bus_hooks.h"
#include "ports/port_table.h"
#include "remote/device_list.h"
#include "remote/remote_channel_list.h"
#include "remote/uplink_registry.h"

// Building this object loads the library, in the order of its members; destroying it unloads the
// library, in the reverse order. There is one at a time.
class Library {
  // What the start needs.
  ProcessWide<TraceState> trace_;
  ProcessWide<LibrarySettings> settings_;
  ProcessWide<ApiLockState> apiLock_;
  ProcessWide<KCanioChannelList> channels_;
  ProcessWide<DeviceNames> deviceNames_;
  ProcessWide<KCanioRegistryDeviceList> registryDevices_;
  ProcessWide<BusHookTable> busHooks_;
  ProcessWide<IoPortTable> ports_;

  LibraryStart start_;

  // Ethernet-port clocks and PTP ports.
  ProcessWide<UserClockList> userClocks_;
  ProcessWide<PtpPortList> ptpPorts_;

  // Default configurations of Ethernet devices.
  ProcessWide<EthDefaultConfigTable> defaultConfigs_;

  // Networks.
  ProcessWide<KNetDiscoveryMap> networkDiscovery_;
  ProcessWide<KNetworkMap> networks_;

  // Remote devices.
  ProcessWide<KCanioRemoteChannelList> remoteChannels_;
  ProcessWide<RemoteDriverTable> remoteDrivers_;
  ProcessWide<KRemoteDeviceList> remoteDevices_;
  ProcessWide<UplinkRegistry> uplinks_;

  // Time synchronisation.
  ProcessWide<TsClockList> clocks_;

  // LIN, which needs the port table until its threads have ended.
  ProcessWide<LinModule> lin_;

  // Configuration objects.
  ProcessWide<DriverConfigHandleMap> driverConfigs_;
};
