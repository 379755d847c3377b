// What every form of the driver configuration works out from a channel record.
#pragma once

#include <array>
#include <cstdint>

#include "core/channels/channel_record.h"

// The device index of a channel that is away, and a link that leads nowhere.
constexpr uint32_t NO_RECORD = 0xFFFFFFFF;

// Present channels that follow one another with equal keys are reported as one device.
struct DeviceKey {
  uint32_t hwType;
  uint32_t hwIndex;
  uint32_t remoteDeviceOrdinal;  // The same in all local channels.

  bool operator==(const DeviceKey&) const = default;
};

inline DeviceKey deviceKeyOf(const s_canio_channel& channel) {
  return {channel.hwType, channel.hwIndex, channel.remoteDeviceOrdinal};
}

// 0 for an index that an access mask has no bit for.
constexpr uint64_t channelMaskOf(uint32_t channelIndex) {
  return channelIndex < 64 ? uint64_t{1} << channelIndex : 0;
}

// The same capabilities, at the bits of the classic snapshot and at those of the newer forms.
uint32_t classicCapabilities(const s_canio_channel& channel);
uint64_t extendedCapabilities(const s_canio_channel& channel);

// The second word of bus capabilities, less the buses that need a transceiver in an empty slot.
uint32_t classicBusCapabilities2(const s_canio_channel& channel);
uint32_t extendedBusCapabilities2(const s_canio_channel& channel);

inline bool channelStateFlag(const s_canio_channel& channel) {
  return hasBit(channel.info.word56, 3);
}

// `busType` is the connected bus in the snapshots, and that of the bus parameters in the objects.
uint32_t modeCode(const s_canio_channel& channel, uint32_t busType);

// Those of a CAN channel carry its output mode.
BusParams busParamsWithOutputMode(const s_canio_channel& channel);

// What the transceiver table says. All zero for a transceiver that it does not hold.
struct TransceiverWords {
  uint32_t flags;
  std::array<uint32_t, 8> electricalData;
  uint32_t rate;
};
TransceiverWords transceiverWords(const s_canio_channel& channel);

// The driver's word at 70; where that says nothing, a flag of the word at 68 stands in.
uint32_t transceiverStatus(const s_canio_channel& channel);
uint64_t transceiverVersion(const s_canio_channel& channel);

// Applications get 0 for the driver's -1, and -1 for any other value that is not positive.
int32_t reportedCardWord276(const CardInformation& card);

// The time stamp that the linker gave the library's image, or 0.
uint32_t kcanGetDllBuildTime();
