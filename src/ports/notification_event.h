// The event through which a driver tells the application that a port's queue has filled.
#pragma once

#include <bit>

#include "kqzapi/status.h"
#include "platform/event.h"

inline QZhandle toPublicHandle(platform::Handle handle) { return std::bit_cast<QZhandle>(handle); }
inline platform::Handle fromPublicHandle(QZhandle handle) {
  return std::bit_cast<platform::Handle>(handle);
}

// Made at the first request, and closed with its port.
class NotificationEvent {
 public:
  // Writes the event. Until the driver has accepted it once, runs `handToDriver` as well, whose
  // status is the answer.
  template <typename HandToDriver>
  QZstatus provide(QZhandle& event, HandToDriver handToDriver) {
    if (!event_) event_ = platform::createEvent();
    if (!event_) return QZ_ERR_NO_RESOURCES;
    event = toPublicHandle(event_.get());
    if (accepted_) return QZ_SUCCESS;

    const QZstatus status = handToDriver();
    accepted_ = status == QZ_SUCCESS;
    return status;
  }

  void abandon() { event_.release(); }

 private:
  platform::UniqueHandle event_;
  bool accepted_ = false;
};
