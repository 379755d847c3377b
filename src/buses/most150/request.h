// The frame of a MOST150 request: one block as request and reply, with a status word in it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "buses/most/call.h"
#include "kqzapi/most150.h"

struct Most150Header {
  uint32_t userHandle;
  uint32_t status;  // Written by the device. Only its low half is a status.

  QZstatus deviceStatus() const { return static_cast<QZstatus>(status); }
};
static_assert(sizeof(Most150Header) == 8);

struct Most150Result {
  QZstatus request = QZ_SUCCESS;  // Of the first channel whose request failed.
  QZstatus device = QZ_SUCCESS;   // The first status word that was not 0.

  // The device knows better what went wrong.
  QZstatus answer() const { return device != QZ_SUCCESS ? device : request; }
};

// Sends to each selected channel until a request fails. A status word alone ends nothing.
QZstatus most150Send(const MostCall& call, uint32_t code, std::span<const std::byte> payload);

// The same, and the reply overwrites the payload.
Most150Result most150Exchange(const MostCall& call, uint32_t code, std::span<std::byte> payload);

inline QZstatus most150SendWords(const MostCall& call, uint32_t code,
                                 std::initializer_list<uint32_t> words = {}) {
  return most150Send(call, code, std::as_bytes(std::span(words)));
}

// Sends the first `size` bytes of a caller's record.
template <PlainBlock Record>
QZstatus most150SendRecord(const MostCall& call, uint32_t code, const Record* record,
                           size_t size = sizeof(Record)) {
  if (!ioPortIsReady(call.portHandle)) return QZ_ERR_INVALID_PORT;
  if (record == nullptr) return QZ_ERR_WRONG_PARAMETER;
  return most150Send(call, code, bytesOf(*record).first(size));
}
