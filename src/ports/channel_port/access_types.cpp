// The two meanings of a selector.
#include <algorithm>
#include <bit>

#include "core/channels/channel_list.h"
#include "ports/channel_port/can_io_port.h"

namespace {

// A selector is an access mask, so the port only sees the first 64 channels.
class KCanIoPortMaskAccess final : public KCanIoPort {
 public:
  static constexpr uint32_t MASK_BITS = 64;

  explicit KCanIoPortMaskAccess(const PortOpenParameters& parameters)
      : KCanIoPort(parameters, std::min(channelList().count(), MASK_BITS)) {}

  PortAccessType accessType() const override { return PortAccessType::mask; }
  uint64_t channelMask() const override { return channelMask_; }

  QZstatus checkSelector(uint64_t selector) const override {
    if (selector == 0) return QZ_ERR_WRONG_PARAMETER;
    return (selector & ~channelMask_) == 0 ? QZ_SUCCESS : QZ_ERR_INVALID_ACCESS;
  }

  std::optional<uint32_t> selectorToIndex(uint64_t selector) const override {
    const auto index = static_cast<uint32_t>(std::countr_zero(selector));
    if (!std::has_single_bit(selector) || index >= slotCount()) return std::nullopt;
    return index;
  }

  uint64_t indexToSelector(uint32_t index) const override {
    return index < slotCount() ? uint64_t{1} << index : 0;
  }

  uint64_t resolveSelector(uint64_t selector) const override {
    return selector != 0 ? selector : channelMask_;
  }

  uint64_t activeSelector(uint64_t /*selector*/) const override {
    uint64_t mask = 0;
    for (const auto& [index, copy] : channels()) {
      if (copy.inActiveSelection) mask |= indexToSelector(index);
    }
    return mask;
  }

  bool hasInitAccess(uint64_t selector) override { return (selector & ~initAccessMask_) == 0; }

 private:
  uint32_t nextSelected(uint64_t selector, uint32_t from) const override {
    if (from >= slotCount()) return NO_CHANNEL;
    const uint32_t index = from + static_cast<uint32_t>(std::countr_zero(selector >> from));
    return index < slotCount() ? index : NO_CHANNEL;
  }

  void noteChannelAdded(uint32_t index) override {
    channelMask_ |= indexToSelector(index);
    if (channel(index).initAccess) initAccessMask_ |= indexToSelector(index);
  }

  uint64_t channelMask_ = 0;
  uint64_t initAccessMask_ = 0;
};

// A selector is one channel index, or QZ_ALL_CHANNELS.
class KCanIoPortIndexAccess final : public KCanIoPort {
 public:
  explicit KCanIoPortIndexAccess(const PortOpenParameters& parameters)
      : KCanIoPort(parameters, channelList().count()) {}

  PortAccessType accessType() const override { return PortAccessType::index; }
  uint64_t channelMask() const override { return QZ_ALL_CHANNELS; }

  QZstatus checkSelector(uint64_t selector) const override {
    return selector == QZ_ALL_CHANNELS || find(selector) != nullptr ? QZ_SUCCESS
                                                                    : QZ_ERR_INVALID_CHAN_INDEX;
  }

  std::optional<uint32_t> selectorToIndex(uint64_t selector) const override {
    if (selector >= slotCount()) return std::nullopt;
    return static_cast<uint32_t>(selector);
  }

  uint64_t indexToSelector(uint32_t index) const override { return index; }
  uint64_t resolveSelector(uint64_t selector) const override { return selector; }
  uint64_t activeSelector(uint64_t selector) const override { return selector; }

  bool hasInitAccess(uint64_t selector) override {
    for (const auto [index, copy] : select(selector)) {
      if (!copy.initAccess) return false;
    }
    return true;
  }

 private:
  const PortChannel* find(uint64_t selector) const {
    if (selector >= slotCount()) return nullptr;
    const auto found = channels().find(static_cast<uint32_t>(selector));
    return found != channels().end() ? &found->second : nullptr;
  }

  uint32_t nextSelected(uint64_t selector, uint32_t from) const override {
    if (selector != QZ_ALL_CHANNELS) {
      const PortChannel* copy = from <= selector ? find(selector) : nullptr;
      return copy != nullptr && copy->open ? static_cast<uint32_t>(selector) : NO_CHANNEL;
    }
    const auto next = std::find_if(channels().lower_bound(from), channels().end(),
                                   [](const auto& slot) { return slot.second.open; });
    return next != channels().end() ? next->first : NO_CHANNEL;
  }

  void noteChannelAdded(uint32_t /*index*/) override {}
};

}  // namespace

std::unique_ptr<KCanIoPort> makeCanIoPort(const PortOpenParameters& parameters,
                                          PortAccessType accessType) {
  if (accessType == PortAccessType::mask) return std::make_unique<KCanIoPortMaskAccess>(parameters);
  return std::make_unique<KCanIoPortIndexAccess>(parameters);
}
