// Conversion of the system's wide texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Nothing on failure; the reason is the thread's last error.
std::optional<std::string> toUtf8(std::u16string_view text);

}  // namespace platform
