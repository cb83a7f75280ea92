/*
 * Fills the caller's buffer from OpenSSL's generator.
 */
#include "platform/crypto/secure_random.h"

#include <openssl/rand.h>

#include <climits>

namespace rubble {

bool FillSecureRandom(std::span<std::uint8_t> bytes) {
  // RAND_bytes takes its count as an int, so larger spans are refused untouched.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
  if (bytes.empty()) return true;
  return RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

}  // namespace rubble
