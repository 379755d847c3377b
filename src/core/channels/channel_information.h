// What a driver reports about a device and about each of its channels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/io/channel_requests.h"

struct DriverVersion {
  uint32_t majorNumber;
  uint32_t minorNumber;
  uint32_t build;
};

// Set in `interfaceFlags` when the device's channels are opened through its device interface.
constexpr uint32_t OPEN_THROUGH_INTERFACE = 0x1;

struct CardInformation {
  char cardName[32];
  char driverFileName[32];
  uint32_t hwType;
  uint32_t channelCount;
  DriverVersion version0;
  DriverVersion version2;
  uint32_t word96;
  uint8_t byte100;
  uint8_t bytes101[3];
  uint32_t word104;
  uint32_t word108;
  uint32_t hwIndex;
  uint32_t serialNumber;
  uint32_t word120;
  char text124[32];
  char text156[32];
  DriverVersion version3;
  uint32_t version1;  // In the short form.
  uint8_t bytes204[40];
  uint32_t word244;
  uint32_t word248;
  uint32_t word252;
  uint32_t word256;
  uint32_t word260;
  uint8_t byte264;
  uint8_t bytes265[3];
  uint32_t word268;
  uint32_t word272;
  uint32_t word276;
  uint32_t word280;
  uint32_t word284;  // Its second and third byte are the major and minor number of version 4.
  int8_t bytes288[4];
  uint32_t version1Extra;  // Its top byte is a value of its own: see `byte295`.
  uint32_t word296;
  uint32_t word300;
  uint32_t version3Extra;
  uint32_t word308;
  uint32_t version2Extra;
  uint32_t word316;
  uint32_t version0Extra;
  uint32_t word324;
  uint32_t word328;
  uint32_t interfaceFlags;
  uint32_t word336;
  uint32_t word340;
  uint8_t bytes344[32];

  uint32_t byte295() const { return version1Extra >> 24; }
};
static_assert(sizeof(CardInformation) == 376);
static_assert(offsetof(CardInformation, hwIndex) == 112 &&
              offsetof(CardInformation, word244) == 244);

struct ChannelInformation {
  char channelName[32];
  uint32_t hwChannel;
  uint32_t transceiverType;
  uint32_t rateNumerator;
  uint32_t chipType;
  uint32_t word48;
  uint32_t word52;  // Capability bits, as are word56 and word140.
  uint32_t word56;
  uint32_t word60;
  uint16_t busCapabilities;
  uint16_t busCapabilities2;
  uint16_t word68;
  uint16_t word70;
  uint32_t connectedBusType;
  uint32_t articleNumber;
  uint8_t infoVersion;
  uint8_t bytes81[3];
  std::array<uint32_t, 8> busParamsHead;
  uint32_t word116;
  uint32_t word120;
  uint32_t word124;
  uint32_t word128;
  uint32_t word132;
  uint32_t word136;
  uint32_t word140;
  uint32_t moreBusCapabilities;
  uint32_t moreBusCapabilities2;
  std::array<uint32_t, 16> busParamsTail;
  uint8_t bytes216[104];

  uint32_t rateDenominator() const { return busParamsHead[6]; }
};
static_assert(sizeof(ChannelInformation) == 320);
static_assert(offsetof(ChannelInformation, busParamsHead) == 84 &&
              offsetof(ChannelInformation, busParamsTail) == 152);

// The four replies that describe a channel. Remote channels arrive in this very layout.
struct ChannelReplies {
  CardInformation card;
  ChannelInformation channel;
  ChipParameters chip;
  uint32_t outputMode;
};
static_assert(sizeof(ChannelReplies) == 724);

QZstatus canio_get_card_info(platform::Handle device, CardInformation& card);

// Stops at the first request that fails.
QZstatus readChannelReplies(platform::Handle device, ChannelReplies& replies);
