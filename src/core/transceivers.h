// What the library knows about each type of transceiver.
#pragma once

#include <array>
#include <cstdint>
#include <span>

struct TransceiverElectricalData {
  static constexpr uint32_t LIN_HIGH_SPEED = 0x4;

  uint32_t flags;
  std::array<uint32_t, 8> words;  // Reported to the application; the library does not use them.
};

struct TransceiverCaps {
  uint32_t transceiverType;
  uint32_t busType;
  uint32_t flags;
  const TransceiverElectricalData* electricalData;  // Null for most.
};

// Null for an unknown type.
const TransceiverCaps* findTransceiverCaps(uint32_t transceiverType);

// The display text, cut to fit and terminated.
void kcanGetTransceiverName(uint16_t transceiverType, std::span<char> text);
