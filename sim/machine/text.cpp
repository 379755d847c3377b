/*
 * Lowers the case of names and converts between UTF-16 and UTF-8. toUtf8 joins a surrogate pair
 * into one code point before encoding it, and turns a lone surrogate into U+FFFD; toUtf16 expects
 * well-formed UTF-8 and splits large points into pairs again.
 */
#include "sim/machine/text.h"

#include <bit>
#include <cctype>
#include <cstdint>

namespace sim {
namespace {

constexpr uint32_t HIGH_SURROGATE = 0xD800;
constexpr uint32_t LOW_SURROGATE = 0xDC00;
constexpr uint32_t FIRST_OF_TWO_UNITS = 0x10000;
constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool isSurrogate(uint32_t unit, uint32_t kind) { return (unit & ~0x3FFU) == kind; }

void appendUtf8(std::string& text, uint32_t point) {
  if (point < 0x80) {
    text += static_cast<char>(point);
    return;
  }
  int following = 1 + (point >= 0x800 ? 1 : 0) + (point >= FIRST_OF_TWO_UNITS ? 1 : 0);
  // The shift leaves one marker bit for each byte of the sequence: with two following, 0xFF80 >> 2
  // is 0x3FE0, and its low byte 0xE0 announces three bytes.
  text += static_cast<char>(0xFF80U >> following | point >> (6 * following));
  while (following-- > 0) text += static_cast<char>(0x80 | (point >> (6 * following) & 0x3F));
}

}  // namespace

std::string lowerCase(std::string_view text) {
  std::string lower;
  // The cast matters, as tolower is undefined for negative values other than EOF.
  for (const char c : text) lower += static_cast<char>(std::tolower(static_cast<uint8_t>(c)));
  return lower;
}

std::string toUtf8(std::u16string_view text) {
  std::string converted;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t point = text[i];
    if (isSurrogate(point, HIGH_SURROGATE) && i + 1 < text.size() &&
        isSurrogate(text[i + 1], LOW_SURROGATE)) {
      // Also steps over the second unit. D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) = 0x1F600.
      point = FIRST_OF_TWO_UNITS + ((point & 0x3FF) << 10 | (text[++i] & 0x3FFU));
    } else if (isSurrogate(point, HIGH_SURROGATE) || isSurrogate(point, LOW_SURROGATE)) {
      point = REPLACEMENT_CHARACTER;
    }
    appendUtf8(converted, point);
  }
  return converted;
}

std::u16string toUtf16(std::string_view text) {
  std::u16string converted;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<uint8_t>(text[i++]);
    const int length = std::countl_one(lead);
    // The leading ones give the length: 0xE2 has three, which leaves the mask 0x0F. ASCII has none
    // and keeps seven bits.
    uint32_t point = lead & 0x7FU >> length;
    for (int taken = 1; taken < length && i < text.size(); ++taken) {
      point = point << 6 | (static_cast<uint8_t>(text[i++]) & 0x3FU);
    }
    if (point >= FIRST_OF_TWO_UNITS) {
      converted += static_cast<char16_t>(HIGH_SURROGATE | (point - FIRST_OF_TWO_UNITS) >> 10);
      point = LOW_SURROGATE | (point & 0x3FF);
    }
    converted += static_cast<char16_t>(point);
  }
  return converted;
}

}  // namespace sim
