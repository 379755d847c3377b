// The names of all device objects that discovery may open. Under the API lock.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/process_wide.h"

// One card of a driver that the registry lists.
struct s_canio_driver_name {
  std::string name;
  uint32_t timerEligible = 0;  // 1 when the driver's value is not 0.
};

struct s_canio_channel_name {
  enum class Source { registry, deviceInterface, fixedDevice };

  std::string name;
  uint32_t interfaceChannel = 0;
  Source source = Source::registry;
  bool seen = true;            // By the current refresh. Names from the registry always are.
  uint32_t timerEligible = 0;  // The driver's value as it is: the higher, the better its timer.
  uint32_t channelCount = 0;   // Of the whole device.
  uint32_t openFlags = 0;
  std::string instanceId{};
};

// What tells channels apart: their name, and their number within a device interface.
using ChannelKey = std::pair<std::string, uint32_t>;

// Keeps its order, which new channels get their indexes in.
class ChannelNameList {
 public:
  using Position = std::list<s_canio_channel_name>::iterator;

  Position begin() { return nodes_.begin(); }
  Position end() { return nodes_.end(); }

  // `end()` when there is no such name.
  Position canio_find_name_node(const ChannelKey& key);
  Position insert(Position before, s_canio_channel_name node);
  void markUnseen(s_canio_channel_name::Source source);

 private:
  std::list<s_canio_channel_name> nodes_;
  std::map<ChannelKey, Position> positions_;
};

struct DeviceNames {
  std::vector<s_canio_driver_name> drivers;
  ChannelNameList channels;
  bool registryWasRead = false;
};

inline DeviceNames& deviceNames() { return ProcessWide<DeviceNames>::get(); }

// Adds the names of the drivers that the registry lists, and enters the network drivers among them
// into `remoteDriverTable`. False without a "Drivers" key.
bool canio_build_channel_and_driver_name_list();

// Bring the names of device interfaces, and of network drivers' fixed devices, up to date.
void canio_scan_channel_interfaces();
void canio_build_nonpnp_names();

// Cuts a name that is too long, and says so in the trace.
std::string truncatedName(std::string name, size_t maxLength, const char* function,
                          const char* what);

constexpr size_t MAX_CHANNEL_NAME_LENGTH = 511;
