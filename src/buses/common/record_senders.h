// Handing a caller's record, as it is, to the selected channels of a port. Under the API lock.
#pragma once

#include "ports/channel_port/senders.h"

template <PlainBlock Record>
QZstatus sendRecord(uint32_t portHandle, uint64_t selector, uint32_t code, const Record* record) {
  if (record == nullptr) return QZ_ERR_WRONG_PARAMETER;
  return sendToChannels(portHandle, selector, code, *record);
}

// For the families that complain about the port before they complain about the record.
template <PlainBlock Record>
QZstatus sendRecordIfReady(uint32_t portHandle, uint64_t selector, uint32_t code,
                           const Record* record) {
  if (!ioPortIsReady(portHandle)) return QZ_ERR_INVALID_PORT;
  return sendRecord(portHandle, selector, code, record);
}
