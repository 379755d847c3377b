// What the library keeps for each LIN port, beside the port itself. Under the API lock.
#pragma once

#include <array>
#include <memory>

#include "buses/lin/receiver.h"
#include "kqzapi/lin.h"
#include "ports/port_table.h"

using LinChecksumModels = std::array<uint8_t, QZ_LIN_CHECKSUM_ID_COUNT>;

struct LinPortRecord {
  // Outlasts its port when the thread is late, until the handle's next LIN port or the unload.
  std::unique_ptr<LinReceiver> receiver;
  bool linOpen = false;
  LinChecksumModels checksumModels{};  // Only ever sent while `checksumPending` is set.
  bool checksumPending = false;
};

class LinModule {
 public:
  LinModule() { OpenLIN(); }
  LinModule(const LinModule&) = delete;
  LinModule& operator=(const LinModule&) = delete;
  ~LinModule() { CloseLIN(); }

  // The handle must be below PORT_COUNT.
  LinPortRecord& record(uint32_t portHandle) { return records_[portHandle]; }

 private:
  void OpenLIN();
  void CloseLIN();

  std::array<LinPortRecord, PORT_COUNT> records_;
};

inline LinPortRecord& linPortRecord(uint32_t portHandle) {
  return ProcessWide<LinModule>::get().record(portHandle);
}

// Null unless a thread serves the port that has this handle now.
inline LinReceiver* linRunningReceiver(uint32_t portHandle) {
  LinReceiver* receiver = linPortRecord(portHandle).receiver.get();
  return receiver != nullptr && receiver->isRunning() ? receiver : nullptr;
}
