// The networks that were there at the last look. Under the API lock.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/process_wide.h"
#include "ethernet/networks/network_model.h"
#include "kqzapi/status.h"

using KNetworkMap = std::map<std::string, KNetwork, std::less<>>;

inline KNetworkMap& networkMap() { return ProcessWide<KNetworkMap>::get(); }

// Refills the map; the channel list must be up to date. Open networks are copies, and stay as they
// are. What cannot be read is left out, so the answer is always success.
QZstatus buildNetworkList();
