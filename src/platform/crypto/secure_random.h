#pragma once
// Cryptographically secure random bytes from OpenSSL's generator, which is
// seeded from the operating system.
#include <cstdint>
#include <span>

namespace rubble {

// Fills every byte; false when the generator cannot deliver.
bool FillSecureRandom(std::span<std::uint8_t> bytes);

}  // namespace rubble
