#pragma once
// Standard Base64 (RFC 4648 alphabet with '+' and '/', '=' padding, no line
// breaks). Decoding is strict: any other character, whitespace, a length that
// is not a multiple of four or misplaced padding is rejected.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace rubble
