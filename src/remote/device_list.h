// The devices of the last successful scan, and their handles. Under the API lock.
#pragma once

#include <map>
#include <vector>

#include "core/channels/object_lookup.h"
#include "core/process_wide.h"
#include "remote/device_record.h"

class KRemoteDeviceList final : public IObjCore {
 public:
  // From `remoteHandle` to a position in the list.
  using HandleMap = std::map<uint32_t, size_t>;

  size_t size() const { return devices_.size(); }
  // Throws past the end.
  const s_remote_device_info_dll& at(size_t position) const { return devices_.at(position); }

  // Null, traced under the name `function`, when the last scan did not see the device.
  s_remote_device_info_dll* find(const char* function, uint32_t remoteHandle);

  // The same for the life of the process, also for a device that has been away.
  uint32_t handleFor(const RemoteDeviceKey& device);

  void replace(std::vector<s_remote_device_info_dll> devices, HandleMap positions) noexcept;

  // Remote devices have no path by hardware index, so this finds nothing.
  ObjCoreResultPtr findByDevicePath(std::span<const DevicePathLevel> levels,
                                    uint32_t hwChannel) override;
  ObjCoreResultPtr findByArticleSerial(uint32_t hwType, const std::string& name, uint32_t article,
                                       uint32_t serial) override;
  // Only the application starts a scan.
  void refresh() override {}

 private:
  std::vector<s_remote_device_info_dll> devices_;
  std::vector<RemoteDeviceKey> remoteHandleTable_;  // A position is a `remoteHandle`.
  HandleMap remoteHandleMap_;
};

inline KRemoteDeviceList& remoteDeviceList() { return ProcessWide<KRemoteDeviceList>::get(); }
