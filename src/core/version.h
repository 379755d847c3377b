// Versions packed into one 64-bit word: major 8, minor 8, build 16, extension 24, sub-number 8
// bits.
#pragma once

#include <cstdint>

constexpr uint64_t packVersionFromDword(uint32_t version) { return uint64_t{version} << 32; }

// The short form: major, minor and build alone.
constexpr uint32_t versionToDword(uint64_t packed) { return static_cast<uint32_t>(packed >> 32); }

constexpr uint64_t packVersion(uint32_t major, uint32_t minor, uint32_t build, uint32_t extension,
                               uint32_t subNumber) {
  return packVersionFromDword(major << 24 | (minor & 0xFF) << 16 | (build & 0xFFFF)) |
         extension << 8 | (subNumber & 0xFF);
}

// Drivers report extension and sub-number together in one extra word.
constexpr uint64_t packVersion(uint32_t major, uint32_t minor, uint32_t build, uint32_t extra) {
  return packVersion(major, minor, build, extra & 0xFFFF, extra >> 16);
}

constexpr uint64_t LIBRARY_VERSION = packVersion(25, 20, 14, 3082, 4);
static_assert(LIBRARY_VERSION == 0x1914000E000C0A04);
