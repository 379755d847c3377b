// The default configuration that an Ethernet device keeps.
#pragma once

#include <cstdint>

#include "sim/drivers/device.h"

namespace sim {

// All channels of a device share one. Change any part of it.
struct DefaultConfig {
  Bytes idTable;  // Pairs of id and version.
  Bytes records;  // While it is empty, reading it fails with status 143.
  uint32_t blockWord = 0;
};

// The device expects `formatVersion`, and has stored nothing yet.
DefaultConfig& keepDefaultConfig(Device& device, uint32_t formatVersion);

}  // namespace sim
