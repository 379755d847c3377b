// The port of every bus whose channels are opened one by one: all but networks and clocks.
#pragma once

#include <atomic>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/channels/channel_record.h"
#include "core/io/device_request.h"
#include "ports/channel_port/bus_specific.h"
#include "ports/port_table.h"

// A port's own copy of a channel's record, with the device open for that port.
struct PortChannel : s_canio_channel {
  bool activated = false;
  bool inActiveSelection = false;  // The last activation counted it, if only by passing it over.
  uint64_t clockOffset = 0;        // As read after the last reset of its clock.
};

struct SelectedChannel {
  uint32_t index;
  PortChannel& channel;
};

// Walks the channels of a selector in ascending index. It is its own range:
//   for (auto [index, channel] : port.select(selector))
class KCanIoPortIterator {
 public:
  KCanIoPortIterator(KCanIoPort& port, uint64_t selector);

  KCanIoPortIterator begin() const { return *this; }
  static std::default_sentinel_t end() { return {}; }
  bool empty() const { return index_ == NO_CHANNEL; }

  bool operator==(std::default_sentinel_t /*end*/) const { return empty(); }
  SelectedChannel operator*() const;
  KCanIoPortIterator& operator++();

 private:
  KCanIoPort* port_;
  uint64_t selector_;
  uint32_t index_;
};

// Picks the channel whose timer serves a port, from the channels that it is offered.
class TimerChoice {
 public:
  // Answers whether the channel is now the choice.
  bool offer(uint32_t channelIndex, const PortChannel& channel);

 private:
  uint32_t bestPriority_ = 0;
};

class KCanIoCommonDriverIf final : public KCommonDriverInterface {
 public:
  explicit KCanIoCommonDriverIf(KCanIoPort& port) : port_(port) {}

  QZstatus setTimerRate(uint32_t rate) override;
  QZstatus setTimerRateAndChannel(uint64_t* selector, uint32_t* rate) override;
  QZstatus ResetClock() override;
  QZstatus collectResetClocks(ResetClockMap& clocks) override;
  QZstatus generateSyncPulse(uint64_t selector) override;
  QZstatus setNotification(QZhandle* event, uint32_t queueLevel) override;
  QZstatus setNotificationHandle(QZhandle* event, uint32_t queueLevel) override;
  void setApplicationTimeSync(bool on) override;
  CloseFunction getCloseFunction() const override;

 private:
  KCanIoPort& port_;
};

// What a selector is: an access mask, or a channel index.
enum class PortAccessType { mask = 1, index = 2 };

struct PortOpenParameters {
  const char* userName;
  uint32_t queueSize;
  uint32_t interfaceVersion;
  uint64_t busType;  // With its flags.
};

class KCanIoPort : public KIoPort {
 public:
  static constexpr PortKind KIND = PortKind::channels;

  ~KCanIoPort() override;

  // What qzClosePort does to such a port.
  static QZstatus closePort(uint32_t portHandle);

  void close() final;
  QZstatus finalize() final;
  bool isReady() const final { return isFinalized(); }
  KCommonDriverInterface& driverInterface() final { return driverInterface_; }

  // A channel that fails after its device was opened stays in the port.
  QZstatus addChannel(uint64_t selector, bool wantInitAccess, uint32_t& granted, uint64_t busType);
  // A finalized port always has a receive handle.
  bool isFinalized() const { return state_ == PortState::finalized; }
  void setFailed() { state_ = PortState::failed; }
  // Without the flags.
  uint32_t bus() const { return static_cast<uint32_t>(busType_ & ~BUS_TYPE_FLAGS); }
  // Null unless this is a MOST port.
  KIoPortMost150Specific* mostPart() { return busPart_->asMost(); }

  // Channel indexes from here on were not known when the port was created.
  uint32_t slotCount() const { return slotCount_; }
  bool holdsChannel(uint32_t index) const { return channels_.contains(index); }
  // For a channel that the port does not hold, a record that is not open.
  PortChannel& channel(uint32_t index) {
    const auto found = channels_.find(index);
    return found != channels_.end() ? found->second : defaultRecord_;
  }
  KCanIoPortIterator select(uint64_t selector) { return {*this, selector}; }
  // The channels whose device is open.
  KCanIoPortIterator allChannels() { return select(channelMask()); }

  // NO_CHANNEL when no channel has a timer.
  uint32_t timerChannel() const { return timerChannel_; }
  void setTimerChannel(uint32_t index) { timerChannel_ = index; }

  // One request to one channel that is still present.
  QZstatus channelIoctl(uint32_t index, const DeviceRequest& request,
                        uint32_t* bytesReturned = nullptr);

  // Selectors

  virtual PortAccessType accessType() const = 0;
  // The selector of all the port's channels.
  virtual uint64_t channelMask() const = 0;
  // Whether the selector names channels of this port, and nothing else.
  virtual QZstatus checkSelector(uint64_t selector) const = 0;
  // The index, when the selector names exactly one channel. The port need not hold it.
  virtual std::optional<uint32_t> selectorToIndex(uint64_t selector) const = 0;
  // The same as a status. On failure the index is NO_CHANNEL.
  QZstatus selectorToSingleIndex(uint64_t selector, uint32_t& index) const;
  virtual uint64_t indexToSelector(uint32_t index) const = 0;
  // For the calls in which an empty mask means all channels.
  virtual uint64_t resolveSelector(uint64_t selector) const = 0;
  // What the last activation, which was asked for `selector`, has marked.
  virtual uint64_t activeSelector(uint64_t selector) const = 0;
  virtual bool hasInitAccess(uint64_t selector) = 0;

 protected:
  KCanIoPort(const PortOpenParameters& parameters, uint32_t slotCount);

  // The first selected index from `from` on, or NO_CHANNEL.
  virtual uint32_t nextSelected(uint64_t selector, uint32_t from) const = 0;
  virtual void noteChannelAdded(uint32_t index) = 0;

  const std::map<uint32_t, PortChannel>& channels() const { return channels_; }

 private:
  friend class KCanIoPortIterator;
  // Opens the channels and joins their queues.
  class KCanIoPortNormalAccess;

  QZstatus realiseAndRunHook();

  KCanIoCommonDriverIf driverInterface_{*this};
  std::atomic<PortState> state_{PortState::created};
  uint32_t slotCount_;
  std::map<uint32_t, PortChannel> channels_;
  PortChannel defaultRecord_;
  uint32_t timerChannel_ = NO_CHANNEL;
  std::unique_ptr<KCanIoPortBusSpecific> busPart_;
  std::unique_ptr<KCanIoPortNormalAccess> adapter_;
};

// Builds a port that is not yet in the table.
std::unique_ptr<KCanIoPort> makeCanIoPort(const PortOpenParameters& parameters,
                                          PortAccessType accessType);

// Null when the handle names no port of this kind.
inline KCanIoPort* canIoPortGet(uint32_t portHandle) {
  return portAs<KCanIoPort>(ioPortGet(portHandle));
}

inline KCanIoPort* canIoPortGetReady(uint32_t portHandle) {
  KCanIoPort* port = canIoPortGet(portHandle);
  return port != nullptr && port->isReady() ? port : nullptr;
}

inline KCanIoPortIterator::KCanIoPortIterator(KCanIoPort& port, uint64_t selector)
    : port_(&port), selector_(selector), index_(port.nextSelected(selector, 0)) {}

inline SelectedChannel KCanIoPortIterator::operator*() const {
  return {index_, port_->channel(index_)};
}

inline KCanIoPortIterator& KCanIoPortIterator::operator++() {
  index_ = port_->nextSelected(selector_, index_ + 1);
  return *this;
}
