// The drive under which Windows has mounted the storage medium of a logging device.
//
// The device's channels and its disk hang below one node of the device tree: the channels directly,
// the disk two or three levels down.
#include <algorithm>
#include <array>
#include <optional>

#include "core/channels/channel_list.h"
#include "core/export_frame.h"
#include "core/io/device_interfaces.h"
#include "kqzapi/device_services.h"
#include "platform/device.h"
#include "platform/last_error.h"
#include "platform/registry.h"

using platform::ConfigResult;
using platform::DeviceNode;
using platform::StorageAccess;

namespace {

constexpr uint32_t IOCTL_STORAGE_GET_DEVICE_NUMBER = 0x2D1080;
constexpr platform::Guid DISK_INTERFACE_CLASS = {
    0x53F56307, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};

constexpr std::u16string_view DRIVE_PREFIX = uR"(\DosDevices\)";
constexpr uint32_t MOUNT_POINT_SIZE = 4;

// What a volume and the disk that holds it have in common.
struct DiskNumber {
  uint32_t deviceType;
  uint32_t deviceNumber;

  bool operator==(const DiskNumber&) const = default;
};

struct StorageDeviceNumber {
  DiskNumber disk;
  uint32_t partitionNumber;
};
static_assert(sizeof(StorageDeviceNumber) == 12);

std::optional<DiskNumber> diskNumberOf(const std::u16string& path, StorageAccess access) {
  const platform::UniqueHandle storage = platform::openStorage(path.c_str(), access);
  StorageDeviceNumber reply{};
  if (!storage ||
      canioIoctl(storage.get(), fetching(IOCTL_STORAGE_GET_DEVICE_NUMBER, reply)) != QZ_SUCCESS)
    return std::nullopt;
  return reply.disk;
}

bool moveToParent(DeviceNode& node) {
  return platform::parentDeviceNode(node, node) == ConfigResult::success;
}

// Moves the node one level up, and answers its id there.
std::optional<std::string> climb(DeviceNode& node) {
  std::array<char, 200> id{};
  if (!moveToParent(node) || platform::deviceNodeId(node, id) != ConfigResult::success)
    return std::nullopt;
  return std::string(textIn(id));
}

std::optional<std::string> parentIdOf(const s_canio_channel& channel) {
  DeviceNode node{};
  // To Windows an empty id is that of the tree's root.
  if (channel.instanceId.empty() ||
      platform::locateDeviceNode(channel.instanceId.c_str(), node) != ConfigResult::success)
    return std::nullopt;
  return climb(node);
}

bool diskHangsBelow(const std::u16string& diskPath, const std::string& ancestorId) {
  const std::optional<std::u16string> instanceId = readInstanceId(diskPath);
  DeviceNode node{};
  if (!instanceId ||
      platform::locateDeviceNode(instanceId->c_str(), node) != ConfigResult::success ||
      !moveToParent(node))
    return false;
  const std::optional<std::string> grandparentId = climb(node);
  return grandparentId && (grandparentId == ancestorId || climb(node) == ancestorId);
}

bool logMatchDiskToDevice(const std::string& parentId, char16_t drive) {
  const std::optional<DiskNumber> volume =
      diskNumberOf(std::u16string(uR"(\\.\)") + drive + u':', StorageAccess::readAttributes);
  if (!volume) return false;
  const auto disks = listDeviceInterfaces(DISK_INTERFACE_CLASS);
  return disks && std::ranges::any_of(*disks, [&](const std::u16string& disk) {
           return diskNumberOf(disk, StorageAccess::none) == volume &&
                  diskHangsBelow(disk, parentId);
         });
}

// The letter of a mounted device that is a drive on a storage medium. Other entries name a volume
// by its GUID, or a partition of a fixed disk.
std::optional<char16_t> storageDriveOf(std::u16string_view name, std::u16string_view data) {
  if (!name.starts_with(DRIVE_PREFIX) || name.size() == DRIVE_PREFIX.size() ||
      data.find(u"STOR") == std::u16string_view::npos)
    return std::nullopt;
  return name[DRIVE_PREFIX.size()];
}

std::optional<char16_t> findDriveBelow(const std::string& parentId) {
  constexpr size_t MAX_UNITS = 1024;

  platform::RegistryKey mounted;
  if (mounted.openForValues(platform::RegistryRoot::localMachine, uR"(SYSTEM\MountedDevices)") !=
      platform::WIN32_SUCCESS)
    return std::nullopt;

  for (uint32_t index = 0;; ++index) {
    // The last unit of each is never written, so both are terminated.
    std::array<char16_t, MAX_UNITS + 1> name{};
    std::array<char16_t, MAX_UNITS + 1> data{};
    const uint32_t result = mounted.valueAt(
        index, {name.data(), MAX_UNITS}, std::as_writable_bytes(std::span(data).first(MAX_UNITS)));
    if (result == platform::WIN32_MORE_DATA) continue;
    if (result != platform::WIN32_SUCCESS) return std::nullopt;
    const std::optional<char16_t> drive = storageDriveOf(name.data(), data.data());
    if (drive && logMatchDiskToDevice(parentId, *drive)) return drive;
  }
}

QZstatus logGetMountPoint(uint32_t hwType, uint32_t hwIndex, QZwchar* mountPoint, uint32_t size) {
  if (mountPoint == nullptr || size < MOUNT_POINT_SIZE) return QZ_ERR_WRONG_PARAMETER;
  const s_canio_channel* channel = canio_find_channel_by_hw(hwType, hwIndex);
  if (channel == nullptr) return QZ_ERR_HW_NOT_PRESENT;
  const std::optional<std::string> parentId = parentIdOf(*channel);
  const std::optional<char16_t> drive = parentId ? findDriveBelow(*parentId) : std::nullopt;
  if (!drive) return QZ_ERROR;

  const std::array<char16_t, MOUNT_POINT_SIZE> text{*drive, u':', u'\\', u'\0'};
  std::ranges::copy(text, mountPoint);
  return QZ_SUCCESS;
}

}  // namespace

QZstatus qzLogGetMountPoint(uint32_t hwType, uint32_t hwIndex, QZwchar* mountPoint, uint32_t size) {
  const ApiLock lock;
  return callGuarded(logGetMountPoint, hwType, hwIndex, mountPoint, size);
}
