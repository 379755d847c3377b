#include "core/transceivers.h"

#include <algorithm>

#include "core/lookup_table.h"
#include "core/text.h"
#include "kqzapi/types.h"

namespace {

constexpr TransceiverElectricalData LIN_A = {0, {0, 0, 5000, 6000, 18000, 0, 5000, 5000}};
constexpr TransceiverElectricalData LIN_B = {1, {0, 0, 5000, 6000, 18000, 0, 5000, 5000}};
constexpr TransceiverElectricalData LIN_C = {3,
                                             {6000000, 10000, 12000, 6000, 36000, 0, 5000, 5000}};
constexpr TransceiverElectricalData LIN_D = {
    7, {6000000, 12000, 9000, 6000, 36000, 350000, 5000, 5000}};
constexpr TransceiverElectricalData LIN_E = {6,
                                             {6000000, 0, 12000, 6000, 36000, 350000, 5000, 5000}};
constexpr TransceiverElectricalData LIN_F = {
    7, {6000000, 5000, 10000, 6000, 36000, 350000, 5000, 5000}};
constexpr TransceiverElectricalData LIN_G = {
    7, {6000000, 6000, 10000, 6000, 36000, 350000, 5000, 5000}};

constexpr TransceiverCaps kcanTransceiverCaps[] = {
    {0, 0, 0, nullptr},
    {331, 0, 0, nullptr},
    {7, QZ_BUS_CAN, 0, nullptr},
    {13, QZ_BUS_CAN, 0, nullptr},
    {281, QZ_BUS_CAN, 0, nullptr},
    {1, QZ_BUS_CAN, 1, nullptr},
    {3, QZ_BUS_CAN, 1, nullptr},
    {8, QZ_BUS_CAN, 1, nullptr},
    {14, QZ_BUS_CAN, 1, nullptr},
    {15, QZ_BUS_CAN, 1, nullptr},
    {16, QZ_BUS_CAN, 1, nullptr},
    {17, QZ_BUS_CAN, 1, nullptr},
    {22, QZ_BUS_CAN, 1, nullptr},
    {33, QZ_BUS_CAN, 1, nullptr},
    {53, QZ_BUS_CAN, 1, nullptr},
    {55, QZ_BUS_CAN, 1, nullptr},
    {57, QZ_BUS_CAN, 1, nullptr},
    {59, QZ_BUS_CAN, 1, nullptr},
    {128, QZ_BUS_CAN, 1, nullptr},
    {130, QZ_BUS_CAN, 1, nullptr},
    {257, QZ_BUS_CAN, 1, nullptr},
    {261, QZ_BUS_CAN, 1, nullptr},
    {283, QZ_BUS_CAN, 1, nullptr},
    {285, QZ_BUS_CAN, 1, nullptr},
    {287, QZ_BUS_CAN, 1, nullptr},
    {289, QZ_BUS_CAN, 1, nullptr},
    {303, QZ_BUS_CAN, 1, nullptr},
    {309, QZ_BUS_CAN, 1, nullptr},
    {310, QZ_BUS_CAN, 1, nullptr},
    {311, QZ_BUS_CAN, 1, nullptr},
    {312, QZ_BUS_CAN, 1, nullptr},
    {316, QZ_BUS_CAN, 1, nullptr},
    {319, QZ_BUS_CAN, 1, nullptr},
    {322, QZ_BUS_CAN, 1, nullptr},
    {325, QZ_BUS_CAN, 1, nullptr},
    {326, QZ_BUS_CAN, 1, nullptr},
    {329, QZ_BUS_CAN, 1, nullptr},
    {332, QZ_BUS_CAN, 1, nullptr},
    {334, QZ_BUS_CAN, 1, nullptr},
    {335, QZ_BUS_CAN, 1, nullptr},
    {31, QZ_BUS_CAN, 3, nullptr},
    {291, QZ_BUS_CAN, 3, nullptr},
    {2, QZ_BUS_CAN, 8, nullptr},
    {11, QZ_BUS_CAN, 8, nullptr},
    {51, QZ_BUS_CAN, 8, nullptr},
    {131, QZ_BUS_CAN, 8, nullptr},
    {259, QZ_BUS_CAN, 8, nullptr},
    {277, QZ_BUS_CAN, 8, nullptr},
    {315, QZ_BUS_CAN, 8, nullptr},
    {321, QZ_BUS_CAN, 8, nullptr},
    {5, QZ_BUS_CAN, 16, nullptr},
    {6, QZ_BUS_CAN, 16, nullptr},
    {12, QZ_BUS_CAN, 16, nullptr},
    {267, QZ_BUS_CAN, 16, nullptr},
    {279, QZ_BUS_CAN, 16, nullptr},
    {320, QZ_BUS_CAN, 16, nullptr},
    {333, QZ_BUS_CAN, 33, nullptr},
    {23, QZ_BUS_LIN, 0, &LIN_A},
    {25, QZ_BUS_LIN, 0, &LIN_A},
    {35, QZ_BUS_LIN, 0, &LIN_B},
    {301, QZ_BUS_LIN, 0, &LIN_B},
    {305, QZ_BUS_LIN, 0, &LIN_B},
    {37, QZ_BUS_LIN, 0, &LIN_C},
    {129, QZ_BUS_LIN, 1, &LIN_D},
    {39, QZ_BUS_LIN, 5, &LIN_D},
    {307, QZ_BUS_LIN, 5, &LIN_D},
    {327, QZ_BUS_LIN, 5, &LIN_D},
    {345, QZ_BUS_LIN, 5, &LIN_F},
    {330, QZ_BUS_LIN, 5, &LIN_G},
    {318, QZ_BUS_LIN, 69, &LIN_E},
    {513, QZ_BUS_FLEXRAY, 0, nullptr},
    {514, QZ_BUS_FLEXRAY, 0, nullptr},
    {515, QZ_BUS_FLEXRAY, 0, nullptr},
    {516, QZ_BUS_FLEXRAY, 0, nullptr},
    {517, QZ_BUS_FLEXRAY, 0, nullptr},
    {518, QZ_BUS_FLEXRAY, 0, nullptr},
    {317, QZ_BUS_DAIO, 0, nullptr},
    {640, QZ_BUS_DAIO, 0, nullptr},
    {641, QZ_BUS_DAIO, 0, nullptr},
    {655, QZ_BUS_DAIO, 0, nullptr},
    {656, QZ_BUS_DAIO, 0, nullptr},
    {657, QZ_BUS_DAIO, 0, nullptr},
    {658, QZ_BUS_DAIO, 0, nullptr},
    {29, QZ_BUS_DAIO, 1, nullptr},
    {560, QZ_BUS_ETHERNET, 0, nullptr},
    {566, QZ_BUS_ETHERNET, 0, nullptr},
    {672, QZ_BUS_GNSS, 0, nullptr},
    {688, QZ_BUS_W11P, 0, nullptr},
    {689, QZ_BUS_W11P, 0, nullptr},
    {328, QZ_BUS_SENT, 0, nullptr},
};
static_assert(std::size(kcanTransceiverCaps) == 90);

constexpr TableRow<uint32_t, const char*> MODULE_NAMES[] = {
    {QZ_BUS_CAN, "CAN"},   {QZ_BUS_LIN, "LIN"},           {QZ_BUS_FLEXRAY, "FlexRay"},
    {QZ_BUS_DAIO, "DAIO"}, {QZ_BUS_ETHERNET, "Ethernet"}, {QZ_BUS_GNSS, "GNSS"},
    {QZ_BUS_W11P, "W11P"}, {QZ_BUS_SENT, "SENT"},
};

}  // namespace

const TransceiverCaps* findTransceiverCaps(uint32_t transceiverType) {
  const auto* found =
      std::ranges::find(kcanTransceiverCaps, transceiverType, &TransceiverCaps::transceiverType);
  return found != std::end(kcanTransceiverCaps) ? found : nullptr;
}

// A known transceiver is named after the module of its bus and its number, as in "CAN TR316".
void kcanGetTransceiverName(uint16_t transceiverType, std::span<char> text) {
  const TransceiverCaps* caps = findTransceiverCaps(transceiverType);
  if (caps == nullptr) {
    formatBounded(text, "Unknown Transceiver %d", transceiverType);
  } else if (const char* module = lookUp(MODULE_NAMES, caps->busType, nullptr)) {
    formatBounded(text, "%s TR%03d", module, transceiverType);
  } else {
    formatBounded(text, "%s", transceiverType == 0 ? "No Transceiver" : "Empty Module");
  }
}
