#include "remote/device_list.h"

#include <algorithm>

#include "core/trace.h"

s_remote_device_info_dll* KRemoteDeviceList::find(const char* function, uint32_t remoteHandle) {
  const auto found = remoteHandleMap_.find(remoteHandle);
  if (found != remoteHandleMap_.end()) return &devices_[found->second];
  TRACE(STREAM_BASIC, "%s, invalid handle value\n", function);
  return nullptr;
}

uint32_t KRemoteDeviceList::handleFor(const RemoteDeviceKey& device) {
  auto known = std::ranges::find(remoteHandleTable_, device);
  if (known == remoteHandleTable_.end()) known = remoteHandleTable_.insert(known, device);
  return static_cast<uint32_t>(known - remoteHandleTable_.begin());
}

void KRemoteDeviceList::replace(std::vector<s_remote_device_info_dll> devices,
                                HandleMap positions) noexcept {
  devices_ = std::move(devices);
  remoteHandleMap_ = std::move(positions);
}

ObjCoreResultPtr KRemoteDeviceList::findByDevicePath(std::span<const DevicePathLevel>, uint32_t) {
  return std::make_shared<KObjCoreResult>();
}

ObjCoreResultPtr KRemoteDeviceList::findByArticleSerial(uint32_t hwType, const std::string&,
                                                        uint32_t article, uint32_t serial) {
  const auto found = std::ranges::find_if(devices_, [&](const s_remote_device_info_dll& device) {
    return (device.flags & QZ_REMOTE_DEVICE_IDENTIFIABLE) != 0 && device.articleNumber == article &&
           device.serialNumber == serial && device.remoteHwType == hwType;
  });
  if (found == devices_.end()) return std::make_shared<KObjCoreResult>();
  return std::make_shared<KObjCoreRemoteResult>(found - devices_.begin());
}
