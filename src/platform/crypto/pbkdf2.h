#pragma once
// PBKDF2 (RFC 2898, PKCS #5 v2.0) with HMAC-SHA1 as the pseudo-random
// function: stretches a password and salt into key bytes by iterated HMAC.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rubble {

// The password is taken as the bytes it holds (UTF-8 text). Empty on failure.
std::optional<std::vector<std::uint8_t>> Pbkdf2HmacSha1(std::string_view password,
                                                        std::span<const std::uint8_t> salt,
                                                        int iterations, std::size_t keyLength);

}  // namespace rubble
