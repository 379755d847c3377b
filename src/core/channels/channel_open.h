// Opening and closing the device of a channel.
#pragma once

#include "core/channels/channel_record.h"
#include "core/io/device_link.h"

// What the opener would like. It may get less: see the record's `initAccess`.
enum class ChannelAccess { normal, init, exclusive };

// After a failure, the thread's last error is still the reason.
QZstatus canio_open_channel(s_canio_channel& record, ChannelAccess access, OpenMark mark);
void canio_close_channel(s_canio_channel& record);

// Keeps a record's device open for a few requests.
class OpenChannel {
 public:
  explicit OpenChannel(s_canio_channel& record, ChannelAccess access = ChannelAccess::normal,
                       OpenMark mark = OpenMark::unmarked)
      : record_(record), status_(canio_open_channel(record, access, mark)) {}
  OpenChannel(const OpenChannel&) = delete;
  OpenChannel& operator=(const OpenChannel&) = delete;
  ~OpenChannel() { canio_close_channel(record_); }

  explicit operator bool() const { return status_ == QZ_SUCCESS; }
  QZstatus status() const { return status_; }
  platform::Handle handle() const { return record_.handle; }

 private:
  s_canio_channel& record_;
  QZstatus status_;
};

// Opens the channel, sends one request and closes it again. Answers the first failure.
QZstatus sendToClosedChannel(s_canio_channel& record, const DeviceRequest& request,
                             ChannelAccess access = ChannelAccess::normal);
