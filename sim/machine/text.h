// Names as Windows compares them, and its wide texts.
#pragma once

#include <string>
#include <string_view>

namespace sim {

std::string lowerCase(std::string_view text);

std::string toUtf8(std::u16string_view text);
std::u16string toUtf16(std::string_view text);

}  // namespace sim
