#pragma once
#include <string>
#include <string_view>

namespace rubble {

// Equal ignoring the case of ASCII letters; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// True when `text` begins with `prefix`, ignoring the case of ASCII letters.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
// ASCII letters in lower case, other bytes as they are.
std::string ToLowerAscii(std::string_view text);

}  // namespace rubble
