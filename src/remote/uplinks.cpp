// The uplinks of a remote device.
#include <algorithm>

#include "core/export_frame.h"
#include "remote/device_list.h"
#include "remote/network_drivers.h"
#include "remote/uplink_registry.h"

namespace {

constexpr uint32_t REMOTE_IOCTL_GET_UPLINK_INFO = 0xB0003854;

struct s_remote_uplink_reply_entry {
  char name[64];
  uint8_t bytes64[64];
  std::array<uint8_t, 32> id;
  uint64_t longWords[2];
  uint32_t words[3];
  uint8_t bytes188[244];
};
static_assert(sizeof(s_remote_uplink_reply_entry) == 432);

struct s_remote_uplink_reply {
  uint32_t deviceHandle;
  uint32_t count;
  s_remote_uplink_reply_entry uplinks[QZ_REMOTE_MAX_UPLINKS];
};
static_assert(sizeof(s_remote_uplink_reply) == 6920);

QZstatus remoteGetUplinkInfo(const s_remote_device_info_dll& device, s_remote_uplink_reply& reply) {
  reply = {};
  reply.deviceHandle = device.deviceHandle;
  const auto driver = openRemoteDriver(__func__, driverOf(device));
  if (!driver) return QZ_ERR_CANNOT_OPEN_DRIVER;

  uint32_t returned = 0;
  const QZstatus status =
      canioIoctl(driver.get(), exchanging(REMOTE_IOCTL_GET_UPLINK_INFO, reply), &returned);
  if (status != QZ_SUCCESS) return status;
  return returned < sizeof reply ? QZ_ERR_NO_DATA_DETECTED : QZ_SUCCESS;
}

std::string deviceComponent(const s_remote_device_info_dll& device) {
  if (!device.alias.empty()) return "/device-alias:" + device.alias;
  if (!device.hostName.empty()) return "/hostname:" + device.hostName;
  return "/remotehandle:" + std::to_string(device.deviceHandle);
}

void BuildObjId(std::span<char> objId, const s_remote_device_info_dll& device,
                const s_remote_uplink_reply_entry& uplink) {
  const std::string name(textIn(uplink.name));
  copyText(objId, deviceComponent(device) + "/uplink:" + name);
  uplinkRegistry().add(device, {name, uplink.id});
}

std::vector<s_uplink_entry> buildUplinkInfoList(const s_remote_device_info_dll& device,
                                                const s_remote_uplink_reply& reply) {
  uplinkRegistry().ClearUplinksOfDevice(device);
  std::vector<s_uplink_entry> entries;
  for (const s_remote_uplink_reply_entry& uplink : firstOf(reply.uplinks, reply.count)) {
    s_uplink_entry& entry = entries.emplace_back();
    std::ranges::copy(uplink.name, entry.name);
    std::ranges::copy(uplink.bytes64, entry.bytes320);
    std::ranges::copy(uplink.longWords, entry.longWords);
    std::ranges::copy(uplink.words, entry.words);
    BuildObjId(entry.ObjId, device, uplink);
  }
  return entries;
}

QZstatus getRemoteUplinkInfos(uint32_t remoteHandle, s_uplink_entry* entries, uint32_t capacity,
                              uint32_t* count) {
  if (entries == nullptr || count == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const s_remote_device_info_dll* device = remoteDeviceList().find(__func__, remoteHandle);
  if (device == nullptr) return QZ_ERR_WRONG_PARAMETER;
  if (device->protocol == RemoteProtocol::first) return QZ_ERR_NOT_SUPPORTED;

  s_remote_uplink_reply reply;
  if (const QZstatus status = remoteGetUplinkInfo(*device, reply); status != QZ_SUCCESS)
    return status;
  const std::vector<s_uplink_entry> built = buildUplinkInfoList(*device, reply);
  *count = static_cast<uint32_t>(built.size());
  std::copy_n(built.begin(), std::min<size_t>(built.size(), capacity), entries);
  return QZ_SUCCESS;
}

}  // namespace

QZstatus qzGetRemoteUplinkInfo(uint32_t remoteHandle, s_uplink_entry* entries, uint32_t capacity,
                               uint32_t* count) {
  const ApiLock lock;
  return callGuarded(getRemoteUplinkInfos, remoteHandle, entries, capacity, count);
}
