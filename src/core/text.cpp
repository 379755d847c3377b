#include "core/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

std::string_view textIn(std::span<const char> field) {
  const std::string_view whole(field.data(), field.size());
  return whole.substr(0, whole.find('\0'));
}

std::string_view terminableTextIn(std::span<const char> field) {
  return field.empty() ? std::string_view() : textIn(field.first(field.size() - 1));
}

bool copyText(std::span<char> field, std::string_view text) {
  if (field.empty()) return false;
  const size_t length = text.copy(field.data(), field.size() - 1);
  std::ranges::fill(field.subspan(length), '\0');
  return length == text.size();
}

std::string toLowerCase(std::string_view text) {
  std::string lowered(text);
  for (char& character : lowered) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return lowered;
}

std::string normalizedName(std::string_view name) {
  std::string normalized = toLowerCase(name);
  std::ranges::replace(normalized, ' ', '_');
  return normalized;
}

std::string stringPrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);

  std::string text(static_cast<size_t>(std::max(length, 0)), '\0');
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return text;
}

int formatBounded(std::span<char> buffer, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
  va_end(arguments);
  return length >= 0 && static_cast<size_t>(length) < buffer.size() ? length : -1;
}
