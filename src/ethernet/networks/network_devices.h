// The search for network devices, and for the networks and segments that they publish.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/process_wide.h"
#include "ethernet/networks/network_model.h"

// From a network's name to its segments, which may be on several devices. Under the API lock.
using KNetDiscoveryMap = std::map<std::string, std::vector<KNetSegmentReference>>;

inline KNetDiscoveryMap& networkDiscoveryMap() { return ProcessWide<KNetDiscoveryMap>::get(); }

// Refills the discovery map, unless Windows cannot list the devices.
void ethCoreEnumerateNetworkDevices();
