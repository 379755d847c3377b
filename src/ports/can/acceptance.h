// Which CAN ids a channel lets through.
#pragma once

#include <cstdint>

#include "kqzapi/can.h"

// The top bit of the code chooses the filter for extended ids.
struct AcceptanceFilter {
  uint32_t code;
  uint32_t mask;
};

constexpr AcceptanceFilter ALL_STANDARD_IDS = {0, 0};
constexpr AcceptanceFilter ALL_EXTENDED_IDS = {QZ_CAN_EXTENDED_ID, QZ_CAN_EXTENDED_ID};

// Also for a port that is not finalized yet.
QZstatus kcanSetChannelAcceptance(uint32_t portHandle, uint64_t selector, AcceptanceFilter filter);
