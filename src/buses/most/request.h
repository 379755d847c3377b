// The frame of a MOST request. It has no status word: the device reports through events.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "buses/most/call.h"

// The driver wants both: the control code, and the command inside the block.
struct Most25Operation {
  uint32_t code;
  uint32_t command;
};

// One way.
QZstatus most25Send(const MostCall& call, Most25Operation operation,
                    std::span<const std::byte> payload);

inline QZstatus most25SendWords(const MostCall& call, Most25Operation operation,
                                std::initializer_list<uint32_t> words = {}) {
  return most25Send(call, operation, std::as_bytes(std::span(words)));
}

// The reply overwrites the payload.
QZstatus most25Exchange(const MostCall& call, Most25Operation operation,
                        std::span<std::byte> payload);
