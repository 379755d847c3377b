// What a port of one bus keeps and checks beyond the common parts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/channels/channel_capabilities.h"
#include "core/queues/fifo.h"

class KIoPortMost150Specific;

class KCanIoPortBusSpecific {
 public:
  virtual ~KCanIoPortBusSpecific() = default;

  // Whether the channel may join the port.
  virtual QZstatus checkChannel(const s_canio_channel& channel) = 0;
  virtual KIoPortMost150Specific* asMost() { return nullptr; }
};

class KCanIoPortEmptySpecific final : public KCanIoPortBusSpecific {
 public:
  QZstatus checkChannel(const s_canio_channel& /*channel*/) override { return QZ_SUCCESS; }
};

// By channel index: the queue of the channel's received stream, or null.
using Most150StreamRxFifoTable = std::vector<c_fifo*>;

// The channels of a MOST port are all of one kind.
class KIoPortMost150Specific final : public KCanIoPortBusSpecific {
 public:
  explicit KIoPortMost150Specific(uint32_t slotCount) : streamRxFifos_(slotCount) {}

  QZstatus checkChannel(const s_canio_channel& channel) override {
    if (!kind_) kind_ = mostKind(channel);
    return kind_ == mostKind(channel) ? QZ_SUCCESS : QZ_ERROR;
  }
  KIoPortMost150Specific* asMost() override { return this; }

  bool isMost150() const { return kind_ == MOST_KIND_150; }
  Most150StreamRxFifoTable& streamRxFifos() { return streamRxFifos_; }

 private:
  std::optional<uint32_t> kind_;
  Most150StreamRxFifoTable streamRxFifos_;
};
