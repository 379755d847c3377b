#include "ports/channel_port/can_io_port.h"

#include <algorithm>

#include "core/channels/channel_list.h"
#include "core/channels/channel_open.h"
#include "core/export_frame.h"
#include "core/lookup_table.h"
#include "ports/channel_port/normal_access.h"

namespace {

// Applications know this status by its number.
constexpr QZstatus FLEXRAY_CHANNEL_INDEX_TOO_HIGH = 294;
constexpr uint32_t LAST_FLEXRAY_CHANNEL_INDEX = 255;

std::unique_ptr<KCanIoPortBusSpecific> makeBusPart(uint32_t bus, uint32_t slotCount) {
  if (bus == QZ_BUS_MOST) return std::make_unique<KIoPortMost150Specific>(slotCount);
  return std::make_unique<KCanIoPortEmptySpecific>();
}

}  // namespace

bool TimerChoice::offer(uint32_t channelIndex, const PortChannel& channel) {
  if (!channel.open || timerPriority(channel) <= bestPriority_) return false;

  // Without a transceiver only some devices have a timer, and some of those only a poor one.
  const s_canio_channel& record = channelList().at(channelIndex);
  if (record.transceiverType != 0 || isOneOf(record.hwType, {QZ_HW_TYPE_VIRTUAL, 29})) {
    bestPriority_ = timerPriority(channel);
    return true;
  }
  if (!isOneOf(record.hwType, {15, 21, 25, 27})) return false;
  bestPriority_ = 1;
  return true;
}

KCanIoPort::KCanIoPort(const PortOpenParameters& parameters, uint32_t slotCount)
    : KIoPort(KIND), slotCount_(slotCount) {
  busType_ = parameters.busType;
  hooks_ = &busHookTable().of(busType_);
  busPart_ = makeBusPart(bus(), slotCount);
  adapter_ = std::make_unique<KCanIoPortNormalAccess>(*this, parameters);
}

KCanIoPort::~KCanIoPort() = default;

QZstatus KCanIoPort::closePort(uint32_t portHandle) {
  KCanIoPort* port = canIoPortGet(portHandle);
  if (port != nullptr && port->hooks().close != nullptr) port->hooks().close(*port);
  return ioPortClose(portHandle);
}

// The first channel, whose queue the others feed, goes last.
void KCanIoPort::close() {
  std::for_each(channels_.rbegin(), channels_.rend(),
                [](auto& slot) { canio_close_channel(slot.second); });
}

QZstatus KCanIoPort::addChannel(uint64_t selector, bool wantInitAccess, uint32_t& granted,
                                uint64_t busType) {
  const std::optional<uint32_t> index = selectorToIndex(selector);
  if (!index) return QZ_ERR_INVALID_CHAN_INDEX;
  if (state_ != PortState::created) return QZ_ERR_INVALID_ACCESS;
  if (channel(*index).open) return QZ_ERR_INVALID_CHAN_INDEX;
  if ((busType & QZ_BUS_FLEXRAY) != 0 && *index > LAST_FLEXRAY_CHANNEL_INDEX)
    return FLEXRAY_CHANNEL_INDEX_TOO_HIGH;
  return adapter_->addChannel(*index, wantInitAccess, granted, static_cast<uint32_t>(busType));
}

QZstatus KCanIoPort::finalize() {
  if (state_ != PortState::created) return QZ_ERR_INVALID_ACCESS;
  const QZstatus status = callGuarded([this] { return realiseAndRunHook(); });
  if (status != QZ_SUCCESS) setFailed();
  return status;
}

QZstatus KCanIoPort::realiseAndRunHook() {
  if (const QZstatus status = adapter_->realise(); status != QZ_SUCCESS) return status;
  state_ = PortState::finalized;

  // Unlike the other hooks, this one also runs for a bus type with flags.
  const auto hook = busHookTable().of(bus()).finalize;
  return hook == nullptr || hook(*this) == QZ_SUCCESS ? QZ_SUCCESS : QZ_ERROR;
}

QZstatus KCanIoPort::channelIoctl(uint32_t index, const DeviceRequest& request,
                                  uint32_t* bytesReturned) {
  if (index >= slotCount_) return QZ_ERR_INVALID_ACCESS;
  if (!channelList().at(index).present) return QZ_ERR_INVALID_CHAN_INDEX;
  return canioIoctl(channel(index).handle, request, bytesReturned);
}

QZstatus KCanIoPort::selectorToSingleIndex(uint64_t selector, uint32_t& index) const {
  index = selectorToIndex(selector).value_or(NO_CHANNEL);
  return index != NO_CHANNEL ? QZ_SUCCESS : QZ_ERR_INVALID_CHAN_INDEX;
}
