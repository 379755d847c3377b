// Events as lines of text.
#pragma once

#include <array>
#include <cstddef>

#include "core/text.h"
#include "kqzapi/event.h"

// A line that grows without allocating, and is cut when it is full.
class EventLine {
 public:
  static constexpr size_t CAPACITY = 256;

  CHECKED_FORMAT(2) void append(const char* format, ...);
  const char* text() const { return text_.data(); }

 private:
  std::array<char, CAPACITY> text_{};
  size_t length_ = 0;
};

// The text of qzGetEventString in a line of its own, so that tracing an event does not overwrite a
// text that the application still holds.
EventLine eventText(const s_qz_bus_event& event);
