// What a channel can do, read from the words that its driver reported.
#pragma once

#include <cstdint>

#include "core/channels/channel_record.h"

// Whether the channel stands for a channel of another device.
inline bool hasRemoteFlag(const s_canio_channel& channel) {
  return hasBit(channel.info.word52, 20);
}

// Whether the channel is used through a network, and not through a port.
inline bool isNetworkBased(const s_canio_channel& channel) {
  return hasBit(channel.info.word140, 6);
}

// 1 or 2 for the two ways in which a channel can carry remote channels, else 0.
inline uint32_t carrierKind(const s_canio_channel& channel) {
  if (hasBit(channel.info.word52, 21)) return 1;
  return hasBit(channel.info.word52, 22) ? 2 : 0;
}

// The sources below are assumptions that have not been checked against a real driver. They are
// listed in docs/assumptions.md, and this is the only place that knows them.

inline uint32_t timerPriority(const s_canio_channel& channel) { return channel.timerEligible; }

// The receive modes that the channel supports, as bits 1, 2 and 4.
inline uint32_t queueModeCapabilities(const s_canio_channel& channel) {
  return channel.info.word136;
}

constexpr uint32_t MOST_KIND_150 = 2;
inline uint32_t mostKind(const s_canio_channel& channel) { return channel.card.word120; }

inline bool canSwitchTransmitOff(const s_canio_channel& channel) {
  return hasBit(channel.info.word52, 7);
}

inline bool supportsCanFdIso(const s_canio_channel& channel) {
  return hasBit(channel.info.word52, 31);
}

// It takes both of the clock-alignment flags.
inline bool supportsClockAlignment(const s_canio_channel& channel) {
  return hasBit(channel.info.word56, 0) && hasBit(channel.info.word56, 1);
}
