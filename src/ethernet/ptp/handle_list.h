// Entries that an application knows by their slot.
#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "core/export_frame.h"
#include "kqzapi/ptp.h"
#include "platform/critical_section.h"

// Entries are handed out as copies, so the list's lock is never held during a request.
template <typename Entry>
class HandleList {
 public:
  static constexpr size_t MAX_SLOTS = 1024;

  // Takes the first free slot. On failure the handle is QZ_PTP_INVALID_HANDLE.
  QZstatus ethCoreTsAddHandle(const Entry& entry, uint32_t& handle) {
    const std::lock_guard lock(section_);
    handle = QZ_PTP_INVALID_HANDLE;
    const auto free = std::ranges::find_if(slots_, [](const auto& slot) { return !slot; });
    const auto index = static_cast<uint32_t>(free - slots_.begin());
    if (index == MAX_SLOTS) return QZ_ERR_NO_RESOURCES;
    if (index == slots_.size() && !hasMemoryFor([&] { slots_.emplace_back(); }))
      return QZ_ERR_NO_RESOURCES;
    slots_[index] = entry;
    handle = index;
    return QZ_SUCCESS;
  }

  std::optional<Entry> find(uint32_t handle) {
    const std::lock_guard lock(section_);
    return handle < slots_.size() ? slots_[handle] : std::nullopt;
  }

  void remove(uint32_t handle) {
    const std::lock_guard lock(section_);
    if (handle < slots_.size()) slots_[handle].reset();
  }

  bool holdsTwinOf(const Entry& entry) {
    const std::lock_guard lock(section_);
    return std::ranges::any_of(slots_,
                               [&](const auto& slot) { return slot && slot->isTwinOf(entry); });
  }

 private:
  platform::CriticalSection section_;
  std::vector<std::optional<Entry>> slots_;
};
