#include "ports/channel_port/normal_access.h"

#include <algorithm>
#include <bit>

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "core/lookup_table.h"
#include "core/settings.h"

namespace {

constexpr uint32_t MAX_CHANNELS_PER_PORT = 64;
constexpr uint32_t LEGACY_VERSION = 2;
constexpr size_t MAX_USER_NAME_LENGTH = 64;

// Events carry the channel index in 8 bits, and from version 4 on in 16.
constexpr uint32_t lastChannelIndexAt(uint32_t version) {
  return version < QZ_INTERFACE_VERSION_4 ? 0xFF : 0xFFFF;
}

struct QueueLimits {
  uint32_t lower;
  uint32_t upper;
};

constexpr QueueLimits VERSION_3_QUEUE = {1024, 32768};

// The buses that are not listed, and all at version 3, have the limits above.
constexpr TableRow<uint32_t, QueueLimits> VERSION_4_QUEUES[] = {
    {QZ_BUS_MOST, {8192, 0x100000}},
    {QZ_BUS_FLEXRAY, {8192, 0x100000}},
    {QZ_BUS_ETHERNET, {0x10000, 0x4000000}},
    {QZ_BUS_CAN, {8192, 0x80000}},
    {QZ_BUS_ARINC429, {8192, 0x80000}},
    {QZ_BUS_SENT, {8192, 0x80000}},
    {QZ_BUS_KEY_PAD, {8192, 0x80000}},
    {QZ_BUS_W11P, {8192, 0x100000}},
    {QZ_BUS_GNSS, {1024, 16384}},
};

constexpr TableRow<uint32_t, uint32_t> INITIAL_RX_MODES[] = {
    {QZ_BUS_FLEXRAY, RX_MODE_1 | RX_MODE_2 | RX_MODE_4},
    {QZ_BUS_MOST, RX_MODE_2},
    {QZ_BUS_ETHERNET, RX_MODE_2},
    {QZ_BUS_W11P, RX_MODE_2},
    {QZ_BUS_GNSS, RX_MODE_2},
};

uint32_t clampQueueSize(uint32_t size, uint32_t version, uint32_t bus) {
  const QueueLimits limits = version == QZ_INTERFACE_VERSION_4
                                 ? lookUp(VERSION_4_QUEUES, bus, VERSION_3_QUEUE)
                                 : VERSION_3_QUEUE;
  // Only Ethernet takes the size as unsigned.
  if (bus != QZ_BUS_ETHERNET && static_cast<int32_t>(size) < 0) return limits.lower;
  return std::clamp(size, limits.lower, limits.upper);
}

uint32_t initialVersion(uint32_t requested) {
  if (requested == 0 || requested == LEGACY_VERSION) return LEGACY_VERSION;
  return requested == QZ_INTERFACE_VERSION_4 ? QZ_INTERFACE_VERSION_4 : QZ_INTERFACE_VERSION_3;
}

}  // namespace

KCanIoPort::KCanIoPortNormalAccess::KCanIoPortNormalAccess(KCanIoPort& port,
                                                           const PortOpenParameters& parameters)
    : port_(port),
      userName_(std::string_view(parameters.userName).substr(0, MAX_USER_NAME_LENGTH)),
      requestedVersion_(parameters.interfaceVersion),
      buildingVersion_(initialVersion(requestedVersion_)) {
  port.setQueueSize(clampQueueSize(parameters.queueSize, requestedVersion_, port.bus()));
  port.appTimeSync_ = librarySettings().applicationTimeSync;
  port.rxModeFlags_ = lookUp(INITIAL_RX_MODES, port.bus(), RX_MODE_1 | RX_MODE_4);
}

// Adding a channel

QZstatus KCanIoPort::KCanIoPortNormalAccess::addChannel(uint32_t index, bool wantInitAccess,
                                                        uint32_t& granted, uint32_t bus) {
  if (channelCount_ >= MAX_CHANNELS_PER_PORT) return QZ_ERR_NOT_ALLOWED;
  const s_canio_channel& record = channelList().at(index);
  if (const QZstatus status = admitVersion(index, record, bus); status != QZ_SUCCESS) return status;
  narrowReceiveModes(record, bus);
  if ((bus & QZ_BUS_ETHERNET) != 0 && isNetworkBased(record)) return QZ_ERR_INVALID_ACCESS;

  if (port_.holdsChannel(index)) return QZ_ERR_INVALID_CHAN_INDEX;
  if (!hasMemoryFor([&] { port_.channels_.emplace(index, PortChannel{record}); }))
    return QZ_ERR_NO_RESOURCES;
  PortChannel& channel = port_.channel(index);
  const ChannelAccess access = wantInitAccess ? ChannelAccess::init : ChannelAccess::normal;
  if (const QZstatus status = canio_open_channel(channel, access, OpenMark::unmarked);
      status != QZ_SUCCESS)
    return status;
  if (channel.initAccess) granted = 1;
  port_.noteChannelAdded(index);

  if (const QZstatus status = introduce(index, channel, bus); status != QZ_SUCCESS) return status;
  ++channelCount_;
  return QZ_SUCCESS;
}

QZstatus KCanIoPort::KCanIoPortNormalAccess::admitVersion(uint32_t index,
                                                          const s_canio_channel& record,
                                                          uint32_t bus) {
  if (index > lastChannelIndexAt(buildingVersion_)) return QZ_ERR_INVALID_CHAN_INDEX;
  // A key pad works at version 4 whatever its channel reports.
  const bool keyPad = (bus & QZ_BUS_KEY_PAD) != 0 && buildingVersion_ == QZ_INTERFACE_VERSION_4;
  if (buildingVersion_ == LEGACY_VERSION || keyPad ||
      record.maxInterfaceVersion >= buildingVersion_)
    return QZ_SUCCESS;
  if (requestedVersion_ == buildingVersion_) return QZ_ERR_NOT_IMPLEMENTED;
  buildingVersion_ = LEGACY_VERSION;
  return QZ_SUCCESS;
}

void KCanIoPort::KCanIoPortNormalAccess::narrowReceiveModes(const s_canio_channel& record,
                                                            uint32_t bus) {
  uint32_t& modes = port_.rxModeFlags_;
  const uint32_t supported = queueModeCapabilities(record);
  if ((bus & QZ_BUS_FLEXRAY) != 0) {
    modes &= supported != 0 ? supported : RX_MODE_2;
  } else if ((supported & RX_MODE_4) == 0) {
    modes &= ~RX_MODE_4;
  }

  if ((modes & RX_MODE_4) == 0) return;
  if (!firstDevice_) firstDevice_ = {record.hwType, record.hwIndex};
  if (!record.isOnDevice(firstDevice_->first, firstDevice_->second)) modes &= ~RX_MODE_4;
}

// Tells the open device what it is used for.
QZstatus KCanIoPort::KCanIoPortNormalAccess::introduce(uint32_t index, const PortChannel& channel,
                                                       uint32_t bus) {
  if (ignoreNotImplemented(canio_ioctl_2548(channel.handle, bus, 1)) != QZ_SUCCESS)
    return QZ_ERR_INVALID_CHANNEL_MASK;
  if (canio_set_channel_index(channel.handle, index) != QZ_SUCCESS) return QZ_ERR_WRONG_PARAMETER;
  if (port_.appTimeSync_) canio_set_port_option(channel.handle, true);
  if (const QZstatus status = port_.busPart_->checkChannel(channel); status != QZ_SUCCESS)
    return status;
  if (timerChoice_.offer(index, channel)) port_.setTimerChannel(index);
  return (bus & QZ_BUS_LIN) != 0 ? canio_ioctl_20fc(channel.handle, bus) : QZ_SUCCESS;
}

// Realising the port

QZstatus KCanIoPort::KCanIoPortNormalAccess::realise() {
  port_.interfaceVersion_ = buildingVersion_;
  const uint32_t mode = std::bit_floor(port_.rxModeFlags_);
  if (mode == 0) return QZ_ERR_INVALID_ACCESS;

  for (const auto [index, channel] : port_.allChannels()) {
    if (joinQueue(channel.handle, mode) != QZ_SUCCESS) return QZ_ERR_WRONG_PARAMETER;
  }
  if (!port_.hasReceiveHandle()) return QZ_ERR_WRONG_PARAMETER;
  if (const QZstatus status = mapQueue(); status != QZ_SUCCESS) return status;
  registerUserName();
  return QZ_SUCCESS;
}

// The first device owns the queue, and the others feed it.
QZstatus KCanIoPort::KCanIoPortNormalAccess::joinQueue(platform::Handle device, uint32_t mode) {
  if (port_.bus() != QZ_BUS_MOST) {
    const QZstatus status = ignoreNotImplemented(canio_set_queue_mode(device, mode));
    if (status != QZ_SUCCESS) return status;
  }
  if (!port_.hasReceiveHandle()) {
    port_.setReceiveHandle(device);
    return canio_set_rx_queue_size(device, port_.getQueueSize(), buildingVersion_);
  }
  if (canio_connect_rx_queue(device, port_.getReceiveHandle(), buildingVersion_) == QZ_SUCCESS)
    return QZ_SUCCESS;
  return canio_pair_channels(device, port_.getReceiveHandle());
}

QZstatus KCanIoPort::KCanIoPortNormalAccess::mapQueue() {
  void* queue = canio_map_rx_queue(port_.getReceiveHandle());
  if (queue == nullptr || buildingVersion_ == LEGACY_VERSION) return QZ_ERR_NOT_IMPLEMENTED;
  if (buildingVersion_ == QZ_INTERFACE_VERSION_3) {
    port_.setReceiveContext({.ring = static_cast<s_canio_rx_queue*>(queue)});
  } else {
    port_.setReceiveContext({.fifo = static_cast<c_fifo*>(queue)});
  }
  return QZ_SUCCESS;
}

// Answers false when it stopped.
bool KCanIoPort::KCanIoPortNormalAccess::sendUserName(const std::string& name, bool stopAtRefusal) {
  for (const auto [index, channel] : port_.allChannels()) {
    if (canio_set_user_name(channel.handle, name) != QZ_SUCCESS && stopAtRefusal) return false;
  }
  return true;
}

// A device refuses a name that another port has. All channels of a port get the same one.
void KCanIoPort::KCanIoPortNormalAccess::registerUserName() {
  constexpr int MAX_RETRIES = 99;
  constexpr size_t STEM_LENGTH = 54;
  std::string name = userName_;
  for (int retries = 0; !sendUserName(name, retries < MAX_RETRIES);) {
    name = userName_.substr(0, STEM_LENGTH) + '.' + std::to_string(++retries);
  }
}
