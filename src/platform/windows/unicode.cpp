#include "platform/unicode.h"

#include "platform/windows/win32.h"

namespace platform {

std::optional<std::string> toUtf8(std::u16string_view text) {
  if (text.empty()) return std::string();
  const auto convert = [&](char* out, int room) {
    return WideCharToMultiByte(CP_UTF8, 0, toWin32(text.data()), static_cast<int>(text.size()), out,
                               room, nullptr, nullptr);
  };
  const int length = convert(nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::string converted(static_cast<size_t>(length), '\0');
  if (convert(converted.data(), length) != length) return std::nullopt;
  return converted;
}

}  // namespace platform
