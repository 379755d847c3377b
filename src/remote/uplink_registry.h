// The uplinks that the application has been told of since the last scan, kept for the trace.
// Under the API lock.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/process_wide.h"
#include "remote/device_record.h"

struct Uplink {
  std::string name;
  std::array<uint8_t, 32> id;
};

class UplinkRegistry {
 public:
  // Each of these two traces the whole registry.
  void add(const s_remote_device_info_dll& device, Uplink uplink);
  void ClearUplinksOfDevice(const RemoteDeviceKey& device);

  void clear() { devices_.clear(); }

 private:
  struct Entry {
    std::string hostName;
    std::string alias;
    std::vector<Uplink> uplinks;
  };

  void dump(const char* occasion) const;

  std::map<RemoteDeviceKey, Entry> devices_;
};

inline UplinkRegistry& uplinkRegistry() { return ProcessWide<UplinkRegistry>::get(); }
