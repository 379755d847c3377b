// Reading the description of a segment from its device.
#pragma once

#include "ethernet/networks/network_model.h"

enum class SegmentReading { complete, unreachable, nameless };

// Fills a description that holds only its reference so far. The device is open for the call only.
SegmentReading readSegmentConfig(KNetSegmentConfig& config);
