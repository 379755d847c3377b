// What the exports of MOST and MOST150 share.
#pragma once

#include <algorithm>
#include <cstdint>

#include "kqzapi/most.h"
#include "ports/channel_port/senders.h"

// The arguments that every request begins with.
struct MostCall {
  uint32_t portHandle;
  uint64_t selector;
  uint16_t userHandle = 0;
};

inline QZstatus checkSingleChannel(const MostCall& call) {
  return canIoPortCheckSingleChannel(call.portHandle, call.selector);
}

struct MostStreamOpenPayload {
  explicit MostStreamOpenPayload(const s_qz_most_stream_open& stream) {
    std::ranges::copy(stream.parameters, parameters);
  }

  uint32_t streamHandle = 0;  // Written by the device.
  uint32_t parameters[4]{};
};
static_assert(sizeof(MostStreamOpenPayload) == 20);

// An export's trace line: the name, the call, then the further arguments and the line end.
CHECKED_FORMAT(4)
void traceMostCall(QZstatus status, const char* name, const MostCall& call, const char* format,
                   ...);
// The other form, which shows no further arguments and only the selector's low half.
void traceMostCallBriefly(QZstatus status, const char* name, const MostCall& call);

// The whole of a receive export, the API lock included.
QZstatus receiveMostEvent(const char* name, uint32_t portHandle, s_qz_most_event* event);
