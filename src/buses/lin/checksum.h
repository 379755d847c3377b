// The two checksums of the LIN standard.
#pragma once

#include <cstdint>
#include <span>

uint8_t linCalcClassicChecksum(std::span<const uint8_t> data);
uint8_t linCalcEnhancedChecksum(uint8_t id, std::span<const uint8_t> data);
