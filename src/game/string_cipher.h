#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rubble {

// Enciphers saved text with a pass phrase. The stored form is the Base64 text
// of salt (32 bytes) | initialisation vector (32 bytes) | cipher text, where
// the key is PBKDF2-HMAC-SHA1 of the pass phrase and salt and the cipher is
// Rijndael with a 256-bit block in CBC mode with PKCS #7 padding. Salt and
// vector are fresh for every encryption, so equal texts encipher differently.
class StringCipher {
 public:
  StringCipher() = delete;

  // Key size in bits; Keysize / 8 is also the byte length of salt and vector.
  static constexpr int Keysize = 256;
  static constexpr int DerivationIterations = 1000;

  // Empty only when the random source or the key derivation fails.
  static std::optional<std::string> Encrypt(std::string_view plainText,
                                            std::string_view passPhrase);
  // Empty for text that is not Base64, too short, or enciphered with another
  // pass phrase (the padding check fails).
  static std::optional<std::string> Decrypt(std::string_view cipherText,
                                            std::string_view passPhrase);

 private:
  static std::optional<std::array<std::uint8_t, Keysize / 8>> Generate256BitsOfRandomEntropy();
};

}  // namespace rubble
