#include "buses/lin/checksum.h"

#include "core/trace.h"

namespace {

uint8_t invertedSum(unsigned sum, std::span<const uint8_t> data) {
  for (const uint8_t byte : data) {
    sum += byte;
    if (sum > 0xFF) sum -= 0xFF;
  }
  return static_cast<uint8_t>(~sum);
}

unsigned protectedIdentifier(uint8_t id) {
  const auto bit = [id](unsigned position) { return hasBit(id, position) ? 1U : 0U; };
  const unsigned evenParity = bit(0) ^ bit(1) ^ bit(2) ^ bit(4);
  const unsigned oddParity = bit(1) ^ bit(3) ^ bit(4) ^ bit(5) ^ 1U;
  return (id & 0x3FU) | evenParity << 6 | oddParity << 7;
}

}  // namespace

uint8_t linCalcClassicChecksum(std::span<const uint8_t> data) {
  const uint8_t checksum = invertedSum(0, data);
  TRACE(LIN_BASIC, "Use classic CRC crc: 0x%x\n", checksum);
  return checksum;
}

uint8_t linCalcEnhancedChecksum(uint8_t id, std::span<const uint8_t> data) {
  const uint8_t checksum = invertedSum(protectedIdentifier(id), data);
  TRACE(LIN_BASIC, "Use enhanced CRC: id: %d, crc: 0x%x\n", id, checksum);
  return checksum;
}
