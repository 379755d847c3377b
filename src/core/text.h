// Texts in fields of a fixed size, and formatting.
#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Has the compiler check a format against the arguments that follow it. Positions count from 1.
#define CHECKED_FORMAT(position) [[gnu::format(KQZ_PRINTF_DIALECT, position, (position) + 1)]]

// The text in a field, which a driver need not have terminated.
std::string_view textIn(std::span<const char> field);

// The same, cut to what the field could hold with a terminator.
std::string_view terminableTextIn(std::span<const char> field);

// Fills the field with as much of the text as fits before a terminator, then with zeros.
// Answers whether all of it fitted.
bool copyText(std::span<char> field, std::string_view text);

// For traces of what the application points at, or has failed to.
inline const char* traceable(const char* text) { return text != nullptr ? text : "(null)"; }

template <std::unsigned_integral Number>
Number traceable(const Number* number) {
  return number != nullptr ? *number : 0;
}

// ASCII only, whatever locale the application has set.
std::string toLowerCase(std::string_view text);

// The form in which device names are compared: lower case, with underscores for blanks.
std::string normalizedName(std::string_view name);

CHECKED_FORMAT(1) std::string stringPrintf(const char* format, ...);

// Answers the text's length, or -1 when the text and its terminator did not fit. What was written
// is terminated in both cases.
CHECKED_FORMAT(2) int formatBounded(std::span<char> buffer, const char* format, ...);
