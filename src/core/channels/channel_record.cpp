#include "core/channels/channel_record.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "core/clock_list.h"
#include "core/lookup_table.h"
#include "core/trace.h"
#include "core/version.h"

namespace {

constexpr uint32_t CANIO_IOCTL_GET_CLOCK_ID = 0x80002168;

// The driver's output modes, and what the application is told of them. All others read as 0.
constexpr TableRow<uint32_t, uint32_t> REPORTED_OUTPUT_MODES[] = {{0, 1}, {4, 4}};

uint64_t packDriverVersion(const DriverVersion& version, uint32_t extra) {
  return packVersion(version.majorNumber, version.minorNumber, version.build, extra);
}

uint8_t maxInterfaceVersionOf(const ChannelInformation& info) {
  if (hasBit(info.word52, 9)) return 4;
  return hasBit(info.word52, 8) ? 3 : 0;
}

// Single precision is what applications have always been given.
uint32_t rateOf(const ChannelInformation& info) {
  if (!hasBit(info.word140, 5) || info.rateNumerator == 0 || info.rateDenominator() == 0) return 0;
  const float rate =
      1e9F * static_cast<float>(info.rateNumerator) / static_cast<float>(info.rateDenominator());
  constexpr double LARGEST = std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(std::min(double{rate} + 0.5, LARGEST));
}

// Older drivers report no bus parameters; for CAN, the chip parameters stand in.
BusParams busParamsOf(const ChannelReplies& replies) {
  if (replies.channel.infoVersion >= 3) return reportedBusParams(replies.channel);
  if (replies.channel.connectedBusType != QZ_BUS_CAN) return {replies.channel.connectedBusType, {}};

  struct CanBusParams {
    uint32_t busType;
    uint32_t bitrate;
    uint8_t sjw;
    uint8_t tseg1;
    uint8_t tseg2;
    uint8_t sam;
    uint8_t rest[84];
  };
  const ChipParameters& chip = replies.chip;
  return std::bit_cast<BusParams>(CanBusParams{QZ_BUS_CAN,
                                               chip.bitrate,
                                               static_cast<uint8_t>(chip.sjw),
                                               static_cast<uint8_t>(chip.tseg1),
                                               static_cast<uint8_t>(chip.tseg2),
                                               static_cast<uint8_t>(chip.sam),
                                               {}});
}

}  // namespace

void canio_reset_channel_record(s_canio_channel& record) {
  s_canio_channel blank;
  static_cast<ChannelIdentity&>(blank) = std::move(static_cast<ChannelIdentity&>(record));
  record = std::move(blank);
}

BusParams reportedBusParams(const ChannelInformation& info) {
  std::array<uint32_t, sizeof(BusParams) / sizeof(uint32_t)> words{};
  std::ranges::copy(info.busParamsTail, std::ranges::copy(info.busParamsHead, words.begin()).out);
  return std::bit_cast<BusParams>(words);
}

void canio_store_card_info(s_canio_channel& record, const CardInformation& card) {
  constexpr uint32_t LAST_KNOWN_WORD340 = 3;
  constexpr uint32_t RATE_UNIT = 100000;

  record.cardName = terminableTextIn(card.cardName);
  record.driverFileName = terminableTextIn(card.driverFileName);
  const uint32_t word340 = card.word340 <= LAST_KNOWN_WORD340 ? card.word340 : record.card.word340;
  record.card = card;
  record.card.word340 = word340;

  record.hwType = card.hwType;
  record.hwIndex = card.hwIndex;
  record.serialNumber = card.serialNumber;
  record.cardChannelCount = card.channelCount;
  record.cardVersionWord =
      card.word96 << 24 | uint32_t{card.byte100} << 16 | uint32_t{card.byte264} << 8;
  record.cardRates = (card.word244 / RATE_UNIT) << 16 | card.word248 / RATE_UNIT;
  record.version0 = packDriverVersion(card.version0, card.version0Extra);
  record.version1 =
      packVersion(card.version1 >> 24, card.version1 >> 16, card.version1, card.version1Extra);
  record.version2 = packDriverVersion(card.version2, card.version2Extra);
  record.version3 = packDriverVersion(card.version3, card.version3Extra);
  record.version4 = packVersion(card.word284 >> 8, card.word284 >> 16, 0, 0);
}

void fillChannelRecord(s_canio_channel& record, const ChannelReplies& replies) {
  const ChannelInformation& info = replies.channel;
  record.channelName = terminableTextIn(info.channelName);
  canio_store_card_info(record, replies.card);

  record.info = info;
  record.hwChannel = info.hwChannel;
  record.transceiverType = info.transceiverType;
  record.chipType = info.chipType;
  record.outputMode = lookUp(REPORTED_OUTPUT_MODES, replies.outputMode, 0);
  record.busCapabilities = info.busCapabilities | info.moreBusCapabilities;
  record.busCapabilities2 = info.busCapabilities2 | info.moreBusCapabilities2;
  record.connectedBusType = info.connectedBusType;
  record.busParams = busParamsOf(replies);
  record.rate = rateOf(info);
  record.maxInterfaceVersion = maxInterfaceVersionOf(info);
  record.infoVersion = info.infoVersion;
  record.articleNumber = info.articleNumber;
  record.present = true;
}

QZstatus canio_get_channel_info(s_canio_channel& record) {
  ChannelReplies replies;
  if (const QZstatus status = readChannelReplies(record.handle, replies); status != QZ_SUCCESS)
    return status;
  fillChannelRecord(record, replies);
  canio_get_clock_uuid(record);
  return QZ_SUCCESS;
}

void canio_get_clock_uuid(s_canio_channel& record) {
  TsClockUuid clockId{};
  if (canioIoctl(record.handle, exchanging(CANIO_IOCTL_GET_CLOCK_ID, clockId)) != QZ_SUCCESS) {
    TRACE_PLAIN(INIT, "INFO: canio_get_clock_uuid() not impl. by hw_type:%d hw_index:%d!\n",
                record.hwType, record.hwIndex);
    clockId = record.articleNumber != 0 ? deviceClockId(record.articleNumber, record.serialNumber)
                                        : TsClockUuid{};
  }
  record.clockId = clockId;
}
