// The clocks of the open ports, as time synchronisation sees them. Under the API lock.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "kqzapi/status.h"

// A clock's identity, or its clock index.
using TsClockKey = std::variant<TsClockUuid, uint32_t>;

// One clock. It borrows its ports' devices, so it must not outlive the API lock.
class ITsResetClockAdapter {
 public:
  virtual ~ITsResetClockAdapter() = default;

  virtual QZstatus resetClock() = 0;
  virtual QZstatus setClockOffset(uint64_t offset) = 0;
  virtual QZstatus getClockOffset(uint64_t& offset) = 0;
  virtual QZstatus getClockId(TsClockKey& key) const = 0;
  virtual bool isVirtualClock() const = 0;
  virtual bool hasNoQueueModeCapability() const = 0;
  virtual bool isKeyPad() const = 0;
};

using ResetClockAdapters = std::vector<std::unique_ptr<ITsResetClockAdapter>>;

// Appends the clocks of one port, or of all for QZ_INVALID_PORT_HANDLE, in the order of their keys.
QZstatus resetClockAdaptersCollect(ResetClockAdapters& adapters, uint32_t portHandle);
