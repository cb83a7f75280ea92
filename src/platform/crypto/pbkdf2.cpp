/*
 * Checks the arguments, then leaves the derivation to OpenSSL and returns either the whole key or
 * nothing.
 */
#include "platform/crypto/pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

namespace rubble {

std::optional<std::vector<std::uint8_t>> Pbkdf2HmacSha1(std::string_view password,
                                                        std::span<const std::uint8_t> salt,
                                                        int iterations, std::size_t keyLength) {
  constexpr auto kMax = static_cast<std::size_t>(INT_MAX);
  // OpenSSL takes these lengths as int, so a larger size would be mangled by the casts below. An
  // empty password or salt passes this check.
  if (iterations < 1 || keyLength == 0 || password.size() > kMax || salt.size() > kMax ||
      keyLength > kMax)
    return std::nullopt;
  std::vector<std::uint8_t> key(keyLength);
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, static_cast<int>(keyLength),
                             key.data()) != 1)
    return std::nullopt;
  return key;
}

}  // namespace rubble
