#include "config/reported_values.h"

#include <cstring>

#include "core/channels/channel_capabilities.h"
#include "core/lookup_table.h"
#include "core/settings.h"
#include "core/transceivers.h"
#include "core/version.h"

namespace {

// The bits that stand for a capability in each form; 0 where a form does not report it.
struct CapabilityBits {
  uint32_t classic;
  uint64_t extended;

  void operator|=(const CapabilityBits& more) {
    classic |= more.classic;
    extended |= more.extended;
  }
};

// By the number of the bit in the driver's word.
using DriverCapability = TableRow<unsigned, CapabilityBits>;

constexpr uint64_t CAPABILITY_RATE = 0x1000;

constexpr DriverCapability WORD52_CAPABILITIES[] = {
    {4, {0x400, 0}},
    {5, {0x2, 0x2}},
    {10, {0x20, 0x4000}},
    {11, {0x40, 0x40000}},
    {12, {0x8, 0x100}},
    {13, {0x2000, 0x20}},
    {14, {0x4000, 0x100000}},
    {15, {0x8000, 0x40}},
    {16, {0x10000, 0x80}},
    {18, {0x80, 0x80000}},
    {19, {0x1000, 0x8000}},
    {20, {0x20000, 0x1000000}},
    {23, {0x800000, 0}},
    {24, {0x1000000, 0x10000000}},
    {25, {0x2000000, 0x800}},
    {26, {0x4000000, 0x20000000}},
    {27, {0x8000000, 0x10000}},
    {29, {0x20000000, 0x800000000}},
    {31, {0x80000000, 0x400}},
};

constexpr DriverCapability WORD56_CAPABILITIES[] = {
    {0, {0x4, 0}},
    {1, {0x1, 0x1}},
    {5, {0, 0x200000000}},
    {6, {0, 0x400000000}},
};

constexpr DriverCapability WORD140_CAPABILITIES[] = {
    {1, {0x400000, 0x8000000}}, {4, {0x40000000, 0x100000000}}, {5, {0, CAPABILITY_RATE}},
    {6, {0, 0x1000000000}},     {7, {0, 0x2000000000}},         {9, {0, 0x8000000000}},
    {10, {0, 0x10000000000}},   {11, {0, 0x20000000000}},       {12, {0, 0x40000000000}},
    {13, {0, 0x80000000000}},   {14, {0, 0x100000000000}},      {15, {0, 0x200000000000}},
    {16, {0, 0x400000000000}},  {17, {0, 0x800000000000}},      {18, {0, 0x1000000000000}},
    {19, {0, 0x2000000000000}}, {20, {0, 0x4000000000000}},
};

constexpr TableRow<uint32_t, CapabilityBits> CARRIER_CAPABILITIES[] = {
    {1, {0x40000, 0x2000000}},
    {2, {0x80000, 0x4000000}},
};

constexpr TableRow<uint32_t, CapabilityBits> CHIP_CAPABILITIES[] = {{7, {0x10, 0x200}}};

// The newer forms report this one by its absence.
constexpr CapabilityBits WITHOUT_WORD52_BIT4 = {0, 0x10};

CapabilityBits translate(uint32_t word, std::span<const DriverCapability> table) {
  CapabilityBits bits{};
  for (const DriverCapability& row : table) {
    if (hasBit(word, row.key)) bits |= row.value;
  }
  return bits;
}

CapabilityBits capabilitiesOf(const s_canio_channel& channel) {
  CapabilityBits bits = translate(channel.info.word52, WORD52_CAPABILITIES);
  bits |= translate(channel.info.word56, WORD56_CAPABILITIES);
  bits |= translate(channel.info.word140, WORD140_CAPABILITIES);
  bits |= lookUp(CARRIER_CAPABILITIES, carrierKind(channel), {});
  bits |= lookUp(CHIP_CAPABILITIES, channel.chipType, {});
  if (!hasBit(channel.info.word52, 4)) bits |= WITHOUT_WORD52_BIT4;
  return bits;
}

constexpr uint32_t CLASSIC_TRANSCEIVER_BUSES =
    QZ_BUS_CAN | QZ_BUS_LIN | QZ_BUS_FLEXRAY | QZ_BUS_MOST | QZ_BUS_DAIO;
constexpr uint32_t EXTENDED_TRANSCEIVER_BUSES = CLASSIC_TRANSCEIVER_BUSES | QZ_BUS_KLINE |
                                                QZ_BUS_ETHERNET | QZ_BUS_ARINC429 | QZ_BUS_GNSS |
                                                QZ_BUS_W11P;
static_assert(CLASSIC_TRANSCEIVER_BUSES == 0x57 && EXTENDED_TRANSCEIVER_BUSES == 0xF857);

uint32_t usableBuses(const s_canio_channel& channel, uint32_t transceiverBuses) {
  const bool slotIsEmpty = channel.transceiverType == 0 && isOneOf(channel.hwType, {2, 6, 12, 17});
  return slotIsEmpty ? channel.busCapabilities2 & ~transceiverBuses : channel.busCapabilities2;
}

// The first of a CAN transceiver's flags in this table decides.
constexpr TableRow<uint32_t, uint32_t> CAN_TRANSCEIVER_FLAGS[] = {
    {0x1, 0x4}, {0x8, 0x8}, {0x10, 0x10}};

uint32_t canTransceiverFlags(const TransceiverCaps& caps) {
  for (const auto& row : CAN_TRANSCEIVER_FLAGS) {
    if ((caps.flags & row.key) != 0) return row.value;
  }
  return 0;
}

template <typename Word>
Word wordAt(uintptr_t address) {
  Word word;
  std::memcpy(&word, reinterpret_cast<const void*>(address), sizeof word);
  return word;
}

}  // namespace

uint32_t classicCapabilities(const s_canio_channel& channel) {
  return capabilitiesOf(channel).classic;
}

uint64_t extendedCapabilities(const s_canio_channel& channel) {
  return capabilitiesOf(channel).extended;
}

uint32_t classicBusCapabilities2(const s_canio_channel& channel) {
  return usableBuses(channel, CLASSIC_TRANSCEIVER_BUSES);
}

uint32_t extendedBusCapabilities2(const s_canio_channel& channel) {
  return usableBuses(channel, EXTENDED_TRANSCEIVER_BUSES);
}

uint32_t modeCode(const s_canio_channel& channel, uint32_t busType) {
  constexpr uint32_t HW_TYPE_WITH_FIXED_MODE = 29;
  constexpr uint32_t FIXED_MODE = 3;
  constexpr uint32_t LOW_MODE = 2;
  constexpr uint32_t HIGH_MODE = 4;

  if (channel.hwType == HW_TYPE_WITH_FIXED_MODE) return FIXED_MODE;
  const bool isLow = channel.hwType == QZ_HW_TYPE_VIRTUAL ||
                     (hasBit(channel.info.word56, 1) && !librarySettings().applicationTimeSync);
  const uint32_t mode = isLow ? LOW_MODE : HIGH_MODE;
  return isOneOf(busType, {QZ_BUS_FLEXRAY, QZ_BUS_MOST}) ? mode + 1 : mode;
}

BusParams busParamsWithOutputMode(const s_canio_channel& channel) {
  constexpr size_t CAN_OUTPUT_MODE = 8;  // After the bit rate and the four timing bytes.

  BusParams params = channel.busParams;
  if ((params.busType & QZ_BUS_CAN) != 0)
    params.data[CAN_OUTPUT_MODE] = static_cast<uint8_t>(channel.outputMode);
  return params;
}

TransceiverWords transceiverWords(const s_canio_channel& channel) {
  TransceiverWords words{};
  const TransceiverCaps* caps = findTransceiverCaps(channel.transceiverType);
  if (caps == nullptr) return words;

  if (caps->busType == QZ_BUS_CAN) {
    words.flags = canTransceiverFlags(*caps);
    if ((extendedCapabilities(channel) & CAPABILITY_RATE) != 0) words.rate = channel.rate;
  }
  if (caps->electricalData != nullptr) {
    words.flags = caps->electricalData->flags;
    words.electricalData = caps->electricalData->words;
  }
  return words;
}

uint32_t transceiverStatus(const s_canio_channel& channel) {
  constexpr uint32_t STAND_IN_STATUS = 8;

  const ChannelInformation& info = channel.info;
  if (info.word70 == 0 && channel.transceiverType != 0 && hasBit(info.word68, 6))
    return STAND_IN_STATUS;
  return info.word70;
}

// Some drivers report major and minor number alone, in the low half.
uint64_t transceiverVersion(const s_canio_channel& channel) {
  const uint32_t version = channel.info.word116;
  return packVersionFromDword(version <= 0xFFFF ? version << 16 : version);
}

int32_t reportedCardWord276(const CardInformation& card) {
  const auto value = static_cast<int32_t>(card.word276);
  if (value > 0) return value;
  return value == -1 ? 0 : -1;
}

uint32_t kcanGetDllBuildTime() {
  constexpr uintptr_t MODULE_HANDLE_FLAGS = 0x3;
  constexpr uint16_t DOS_SIGNATURE = 0x5A4D;
  constexpr uintptr_t PE_OFFSET_FIELD = 60;
  constexpr uint32_t MIN_PE_OFFSET = 64;
  constexpr uint32_t MAX_PE_OFFSET = 65536;
  constexpr uint32_t PE_SIGNATURE = 0x4550;
  constexpr uintptr_t TIME_STAMP_FIELD = 8;

  const uintptr_t image =
      reinterpret_cast<uintptr_t>(librarySettings().moduleHandle) & ~MODULE_HANDLE_FLAGS;
  if (image == 0 || wordAt<uint16_t>(image) != DOS_SIGNATURE) return 0;
  const auto peOffset = wordAt<uint32_t>(image + PE_OFFSET_FIELD);
  if (peOffset < MIN_PE_OFFSET || peOffset > MAX_PE_OFFSET) return 0;
  if (wordAt<uint32_t>(image + peOffset) != PE_SIGNATURE) return 0;
  return wordAt<uint32_t>(image + peOffset + TIME_STAMP_FIELD);
}
