#include "ports/clocks/reset_clock_adapters.h"

#include "core/io/channel_requests.h"
#include "ports/port_table.h"

namespace {

class KCanResetClockAdapter final : public ITsResetClockAdapter {
 public:
  KCanResetClockAdapter(uint32_t key, ResetClockEntry entry)
      : key_(key), entry_(std::move(entry)) {}

  // The devices share the clock, so one of them stands for all. Only the offset is kept per handle.
  QZstatus resetClock() override {
    return entry_.devices.empty() ? QZ_ERR_WRONG_PARAMETER
                                  : canio_reset_clock(entry_.devices.front());
  }

  QZstatus getClockOffset(uint64_t& offset) override {
    return entry_.devices.empty() ? QZ_ERR_WRONG_PARAMETER
                                  : canio_get_clock_offset(entry_.devices.front(), offset);
  }

  QZstatus setClockOffset(uint64_t offset) override {
    QZstatus status = QZ_ERR_WRONG_PARAMETER;
    for (const platform::Handle device : entry_.devices) {
      status = canio_set_clock_offset(device, offset);
      if (status != QZ_SUCCESS) break;
    }
    return status;
  }

  QZstatus getClockId(TsClockKey& key) const override {
    if (entry_.devices.empty()) return QZ_ERR_WRONG_PARAMETER;
    key = key_;
    return QZ_SUCCESS;
  }

  bool isVirtualClock() const override { return entry_.isVirtualClock; }
  bool hasNoQueueModeCapability() const override { return entry_.hasNoQueueModeCapability; }
  bool isKeyPad() const override { return entry_.busTypes == QZ_BUS_KEY_PAD; }

 private:
  uint32_t key_;
  ResetClockEntry entry_;
};

}  // namespace

QZstatus resetClockAdaptersCollect(ResetClockAdapters& adapters, uint32_t portHandle) {
  ResetClockMap clocks;
  for (uint32_t candidate = 0; candidate < PORT_COUNT; ++candidate) {
    KIoPort* port = ioPortGet(candidate);
    const bool wanted = portHandle == QZ_INVALID_PORT_HANDLE || portHandle == candidate;
    if (!wanted || port == nullptr || !port->isOpened()) continue;
    const QZstatus status =
        ignoreNotImplemented(port->driverInterface().collectResetClocks(clocks));
    if (status != QZ_SUCCESS) return status;
  }
  for (auto& [key, entry] : clocks)
    adapters.push_back(std::make_unique<KCanResetClockAdapter>(key, std::move(entry)));
  return QZ_SUCCESS;
}
