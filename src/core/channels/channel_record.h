// All that the library knows about one channel.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/channels/channel_information.h"
#include "core/channels/lin_channel_context.h"
#include "kqzapi/types.h"

constexpr uint32_t NO_CHANNEL = 0xFFFFFFFF;

// The bus type, then data that depends on it.
struct BusParams {
  uint32_t busType;
  std::array<uint8_t, 92> data;
};
static_assert(sizeof(BusParams) == 96);

// What a record keeps while its channel is away, so that the channel finds it again.
struct ChannelIdentity {
  std::string deviceName;  // Base of the device links, or the path of the device interface.
  std::string instanceId;  // Of the device node; empty unless found as a device interface.
  uint32_t hwType = 0;
  uint32_t hwIndex = 0;
  uint32_t hwChannel = 0;
  uint32_t interfaceChannel = 0;
  bool isInterfaceChannel = false;

  bool isOnDevice(uint32_t type, uint32_t index) const {
    return hwType == type && hwIndex == index;
  }
  bool isOnDeviceOf(const ChannelIdentity& other) const {
    return isOnDevice(other.hwType, other.hwIndex);
  }
};

struct s_canio_channel : ChannelIdentity {
  bool present = false;
  uint32_t openFlags = 0;
  uint32_t timerEligible = 0;

  // The last open. Whoever opens the record closes it: a record does not own its handle.
  platform::Handle handle = platform::Handle::invalid;
  bool open = false;
  bool initAccess = false;
  std::string linkName;

  // The driver's replies as they came, for the words that the library only hands on.
  CardInformation card{};
  ChannelInformation info{};

  // Taken or worked out from the replies.
  std::string channelName;
  std::string cardName;
  std::string driverFileName;
  uint32_t transceiverType = 0;
  uint32_t chipType = 0;
  uint32_t outputMode = 0;
  uint32_t busCapabilities = 0;
  uint32_t busCapabilities2 = 0;
  uint32_t connectedBusType = 0;
  BusParams busParams{};
  uint32_t rate = 0;
  uint8_t maxInterfaceVersion = 0;
  uint8_t infoVersion = 0;
  uint32_t serialNumber = 0;
  uint32_t articleNumber = 0;
  uint32_t cardChannelCount = 0;
  uint32_t cardVersionWord = 0;
  uint32_t cardRates = 0;
  uint64_t version0 = 0;
  uint64_t version1 = 0;
  uint64_t version2 = 0;
  uint64_t version3 = 0;
  uint64_t version4 = 0;
  TsClockUuid clockId{};

  // Set by the application, in a port's copy.
  uint32_t txAckMode = 1;
  uint32_t txRqMode = 0;

  // Of a remote channel: the local channel that carries it, and which carrying device that is.
  uint32_t parentChannelIndex = 0;
  uint32_t remoteDeviceOrdinal = NO_CHANNEL;
  // Of a local channel: the hardware type of the remote channel that it carries.
  uint32_t carriedHwType = 0;

  LinChannelContext lin;
};

// Leaves a record that is not present, and holds nothing but its identity.
void canio_reset_channel_record(s_canio_channel& record);

// Makes the record present, with all that the replies say. Sends nothing.
void fillChannelRecord(s_canio_channel& record, const ChannelReplies& replies);

// The part of the fill that needs the card information alone.
void canio_store_card_info(s_canio_channel& record, const CardInformation& card);

// The bus parameters as drivers of information version 3 and later report them.
BusParams reportedBusParams(const ChannelInformation& info);

// Asks the device of an open record, and fills the record. A failure leaves it unchanged.
QZstatus canio_get_channel_info(s_canio_channel& record);

// Asks the device of an open record for `clockId`; makes one up when the driver cannot tell.
void canio_get_clock_uuid(s_canio_channel& record);
