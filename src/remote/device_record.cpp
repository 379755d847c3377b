#include "remote/device_record.h"

#include <algorithm>

#include "core/hardware_types.h"
#include "core/lookup_table.h"
#include "core/text.h"
#include "remote/network_drivers.h"

namespace {

constexpr uint32_t REMOTE_IOCTL_GET_DEVICE_INFO = 0xB0003818;
constexpr uint32_t REMOTE_IOCTL_GET_DEVICE_INFO_V2 = 0xB0003840;

constexpr uint32_t DEFAULT_SETTINGS_SIZE = 0x3FFFF;

// In both replies, the entry's `remoteHandle` holds the driver's `deviceHandle`.
struct s_remote_device_info_v1 {
  s_remote_device_entry entry;
  uint32_t localHwType;
  uint32_t localHwIndex;
};
static_assert(sizeof(s_remote_device_info_v1) == 996);

#pragma pack(push, 4)
struct s_remote_device_info_v2 {
  s_remote_device_entry entry;
  char localDeviceIdText[256];
  uint8_t bytes1244[8];
  uint32_t remoteHwType;
  uint64_t capabilities;
  uint32_t settingsSize;
  uint32_t word1268;
  uint64_t versionWord1;
  uint64_t versionWord2;
  uint8_t bytes1288[20];
};
#pragma pack(pop)
static_assert(sizeof(s_remote_device_info_v2) == 1308);

void buildRemoteObjectIdentity(s_remote_device_info_dll& record) {
  const char* typeName = hwTypeTableName(record.remoteHwType);
  record.objectIdentity.clear();
  if (typeName == nullptr || (record.flags & QZ_REMOTE_DEVICE_IDENTIFIABLE) == 0 ||
      !isOneOf(record.deviceKind, {1, 3, 4, 5, 6}))
    return;
  record.objectIdentity = stringPrintf("/device:%s/article:%u/serial:%u", typeName,
                                       record.articleNumber, record.serialNumber);
}

void remoteDeviceInterfacesFromReply(const s_remote_device_entry& reply,
                                     s_remote_device_info_dll& record) {
  record.interfaces.clear();
  for (const s_remote_interface_entry& entry : firstOf(reply.interfaces, reply.interfaceCount))
    record.interfaces.push_back({std::string(textIn(entry.name)), std::to_array(entry.words)});
}

void remoteDeviceInfoCommon(const s_remote_device_entry& reply, s_remote_device_info_dll& record) {
  record.deviceHandle = reply.remoteHandle;
  record.hostName = textIn(reply.hostName);
  record.alias = textIn(reply.alias);
  record.articleNumber = reply.articleNumber;
  record.serialNumber = reply.serialNumber;
  record.deviceKind = reply.deviceKind;
  record.connectValue = reply.connectValue;
  record.connectInfo = std::to_array(reply.connectInfo);
  record.ipv4Address =
      reply.ipSettings.ipVersion == QZ_IP_VERSION_4 ? reply.ipSettings.address.v4 : 0;
  record.addressValueKind2 = reply.addressValueKind2;
  record.addressValueKind1 = reply.addressValueKind1;
  record.flags = reply.flags;
  remoteDeviceInterfacesFromReply(reply, record);
}

void remoteDeviceInfoFromV1(const s_remote_device_info_v1& reply,
                            s_remote_device_info_dll& record) {
  remoteDeviceInfoCommon(reply.entry, record);
  record.settingsSize = 0;
  record.localHwIndex = reply.localHwIndex;
  record.localHwType = reply.localHwType;
  record.remoteHwType = reply.localHwType;
  buildRemoteObjectIdentity(record);
}

void remoteDeviceInfoFromV2(const s_remote_device_info_v2& reply,
                            s_remote_device_info_dll& record) {
  remoteDeviceInfoCommon(reply.entry, record);
  record.remoteHwType = reply.remoteHwType;
  record.capabilities = reply.capabilities;
  record.versionWord1 = reply.versionWord1;
  record.versionWord2 = reply.versionWord2;
  record.settingsSize = reply.settingsSize != 0 ? reply.settingsSize : DEFAULT_SETTINGS_SIZE;
  record.localDeviceIdText = textIn(reply.localDeviceIdText);
  buildRemoteObjectIdentity(record);
}

}  // namespace

bool readRemoteDeviceInfo(const char* function, platform::Handle driver, RemoteProtocol protocol,
                          s_remote_device_info_dll& record) {
  if (protocol == RemoteProtocol::first) {
    s_remote_device_info_v1 request{};
    request.entry.remoteHandle = record.deviceHandle;
    s_remote_device_info_v1 reply{};
    if (!askDriver(function, driver, exchanging(REMOTE_IOCTL_GET_DEVICE_INFO, request, reply)))
      return false;
    remoteDeviceInfoFromV1(reply, record);
  } else {
    const RemoteDeviceHeader request{.deviceHandle = record.deviceHandle};
    s_remote_device_info_v2 reply{};
    if (!askDriver(function, driver, exchanging(REMOTE_IOCTL_GET_DEVICE_INFO_V2, request, reply)))
      return false;
    remoteDeviceInfoFromV2(reply, record);
  }
  record.protocol = protocol;
  return true;
}

void convertRemoteDeviceInfo(const s_remote_device_info_dll& record, s_remote_device_entry& entry) {
  copyText(entry.hostName, record.hostName);
  copyText(entry.alias, record.alias);
  entry.articleNumber = record.articleNumber;
  entry.serialNumber = record.serialNumber;
  entry.deviceKind = record.deviceKind;
  entry.flags = record.flags;
  entry.connectValue = record.connectValue;
  std::ranges::copy(record.connectInfo, entry.connectInfo);
  entry.reserved144 = 0;

  if (record.addressValueKind2 != 0) entry.addressValueKind2 = record.addressValueKind2;
  if (record.addressValueKind1 != 0) entry.addressValueKind1 = record.addressValueKind1;
  if (record.ipv4Address != 0) {
    entry.ipSettings.address = {};
    entry.ipSettings.address.v4 = record.ipv4Address;
    entry.ipSettings.ipVersion = QZ_IP_VERSION_4;
  }

  entry.interfaceCount = 0;
  for (const RemoteInterface& source : record.interfaces) {
    s_remote_interface_entry& target = entry.interfaces[entry.interfaceCount++];
    copyText(target.name, source.name);
    std::ranges::copy(source.words, target.words);
  }
}
