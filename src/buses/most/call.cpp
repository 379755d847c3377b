#include "buses/most/call.h"

#include <cstdarg>
#include <cstdio>

#include "ports/receive/record_reader.h"

void traceMostCall(QZstatus status, const char* name, const MostCall& call, const char* format,
                   ...) {
  if (!dbgIsOn(TraceCategory::MOST_BASIC)) return;
  char rest[128];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(rest, sizeof rest, format, arguments);
  va_end(arguments);
  TRACE_STATUS(MOST_BASIC, status, "%s port=%d access=0x%" PRIx64 " userHandle=0x%x%s", name,
               call.portHandle, call.selector, call.userHandle, rest);
}

void traceMostCallBriefly(QZstatus status, const char* name, const MostCall& call) {
  TRACE_STATUS(MOST_BASIC, status, "%s portHandle=%d, access=0x%x, userHandle=0x%x\n", name,
               call.portHandle, static_cast<uint32_t>(call.selector), call.userHandle);
}

QZstatus receiveMostEvent(const char* name, uint32_t portHandle, s_qz_most_event* event) {
  if (event == nullptr) return QZ_ERR_WRONG_PARAMETER;
  const ApiLock lock;
  const QZstatus status = callGuarded(ethCoreReceive, portHandle, writableBytesOf(*event));
  if (status != QZ_ERR_QUEUE_IS_EMPTY) {
    TRACE(MOST_ADVANCED, "%s, PH:%d, CI:%d, tag:0x%x, t:%" PRId64 "\n", name, portHandle,
          event->channelIndex, event->tag, event->timeStamp);
  }
  event->timeStamp = cleanTimeStamp(event->timeStamp);
  event->secondTimeStamp = cleanTimeStamp(event->secondTimeStamp);
  return status;
}
