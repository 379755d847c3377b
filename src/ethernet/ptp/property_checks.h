// Which properties of PTP clocks and ports may be set, and to what.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "kqzapi/status.h"

// Each answers QZ_ERR_INVALID_TAG, QZ_ERR_INVALID_SIZE or QZ_ERR_WRONG_PARAMETER for a wrong
// property, size or value. The value is only read when its size is right.
QZstatus checkClockProperty(uint32_t propertyId, uint32_t group, std::span<const std::byte> value);
QZstatus checkPortProperty(uint32_t propertyId, std::span<const std::byte> value);
