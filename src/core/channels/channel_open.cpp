#include "core/channels/channel_open.h"

#include "core/trace.h"
#include "platform/last_error.h"

namespace {

// A driver gives each instance of a channel's link to one opener at a time.
constexpr uint32_t INIT_INSTANCE = 0;
constexpr uint32_t FIRST_NORMAL_INSTANCE = 2;
constexpr uint32_t EXCLUSIVE_INSTANCE = 10000;
constexpr uint32_t LAST_INSTANCE_AFTER_EXCLUSIVE = 19999;

constexpr size_t MAX_LINK_LENGTH = 511;
constexpr size_t MAX_EXCLUSIVE_NAME_LENGTH = 199;

std::string instanceLink(const std::string& deviceName, uint32_t instance) {
  std::string link;
  const char* occasion = "";
  bool truncated = false;
  if (instance == INIT_INSTANCE) {
    link = deviceLink(deviceName + ".init");
    occasion = " at init access";
  } else if (instance == EXCLUSIVE_INSTANCE) {
    link = deviceLink(deviceName.substr(0, MAX_EXCLUSIVE_NAME_LENGTH) + ".exclusive");
    occasion = " at exclusive access";
    truncated = deviceName.size() > MAX_EXCLUSIVE_NAME_LENGTH;
  } else {
    link = deviceLink(deviceName + '.' + std::to_string(instance));
  }
  if (truncated || link.size() > MAX_LINK_LENGTH) {
    TRACE_PLAIN(INIT, "ERROR: canio_open_channel: real_device_name was truncated%s!\n", occasion);
  }
  return link.substr(0, MAX_LINK_LENGTH);
}

void takeOver(s_canio_channel& record, platform::UniqueHandle device, bool initAccess) {
  record.handle = device.release();
  record.open = true;
  record.initAccess = initAccess;
}

QZstatus openThroughInterface(s_canio_channel& record, ChannelAccess wanted, OpenMark mark) {
  InterfaceAccess access = InterfaceAccess::normal;
  if (wanted == ChannelAccess::init) access = InterfaceAccess::initWanted;
  if (wanted == ChannelAccess::exclusive) access = InterfaceAccess::exclusive;

  platform::UniqueHandle device;
  const QZstatus status =
      canio_open_via_interface(record.deviceName, mark, record.interfaceChannel, access, device);
  if (status != QZ_SUCCESS) return status;
  takeOver(record, std::move(device),
           access == InterfaceAccess::initGranted || access == InterfaceAccess::exclusive);
  return QZ_SUCCESS;
}

QZstatus openFirstFreeInstance(s_canio_channel& record, ChannelAccess wanted, OpenMark mark) {
  uint32_t instance = wanted == ChannelAccess::init ? INIT_INSTANCE : FIRST_NORMAL_INSTANCE;
  uint32_t last = EXCLUSIVE_INSTANCE - 1;
  if (wanted == ChannelAccess::exclusive) {
    instance = EXCLUSIVE_INSTANCE;
    last = LAST_INSTANCE_AFTER_EXCLUSIVE;
  }

  for (; instance <= last; instance = std::max(instance + 1, FIRST_NORMAL_INSTANCE)) {
    record.linkName = instanceLink(record.deviceName, instance);
    if (platform::UniqueHandle device = canio_open_by_name(record.linkName, mark)) {
      takeOver(record, std::move(device),
               instance == INIT_INSTANCE || instance == EXCLUSIVE_INSTANCE);
      return QZ_SUCCESS;
    }
    if (platform::lastError() != platform::WIN32_ACCESS_DENIED) break;
  }
  return win32ErrorToStatus();
}

}  // namespace

QZstatus canio_open_channel(s_canio_channel& record, ChannelAccess access, OpenMark mark) {
  record.handle = platform::Handle::invalid;
  if ((record.openFlags & OPEN_THROUGH_INTERFACE) != 0)
    return openThroughInterface(record, access, mark);
  return openFirstFreeInstance(record, access, mark);
}

void canio_close_channel(s_canio_channel& record) {
  canio_close_handle(record.handle);
  record.open = false;
}

QZstatus sendToClosedChannel(s_canio_channel& record, const DeviceRequest& request,
                             ChannelAccess access) {
  const OpenChannel channel(record, access);
  return channel ? canioIoctl(channel.handle(), request) : channel.status();
}
