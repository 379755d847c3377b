#include "remote/uplink_registry.h"

#include "core/trace.h"

namespace {

std::string describe(const std::vector<Uplink>& uplinks) {
  std::string text;
  for (int number = 1; const Uplink& uplink : uplinks) {
    text += stringPrintf("\t\t #%d\tName = %s\n\t\t\t\t\tID = {", number++, uplink.name.c_str());
    for (const uint8_t byte : uplink.id) text += stringPrintf("%02x", byte);
    text += "}\n";
  }
  return text;
}

}  // namespace

void UplinkRegistry::add(const s_remote_device_info_dll& device, Uplink uplink) {
  Entry& entry = devices_[device];
  entry.hostName = device.hostName;
  entry.alias = device.alias;
  entry.uplinks.push_back(std::move(uplink));
  dump("BuildObjId");
}

void UplinkRegistry::ClearUplinksOfDevice(const RemoteDeviceKey& device) {
  if (const auto found = devices_.find(device); found != devices_.end())
    found->second.uplinks.clear();
  dump("ClearUplinksOfDevice");
}

void UplinkRegistry::dump(const char* occasion) const {
  TRACE(STREAM_BASIC, "%s\n", occasion);
  for (const auto& [device, entry] : devices_) {
    TRACE(STREAM_BASIC,
          "DeviceHandle:\tDriverHandle = %u / RemoteHandle = %u\n"
          " Entry :\t\tHostname = %s/ Alias = %s / Uplinks:\n%s",
          device.driverHandle, device.deviceHandle, entry.hostName.c_str(), entry.alias.c_str(),
          describe(entry.uplinks).c_str());
  }
}
