/*
 * Turns text into a self-contained Base64 string and back. Encrypt draws a salt and a vector,
 * derives the key from the pass phrase and salt, and stores both in front of the cipher text;
 * Decrypt cuts them off again at the same offsets and derives the same key. Each step that can
 * fail ends the call with an empty optional.
 */
#include "game/string_cipher.h"

#include <algorithm>
#include <vector>

#include "platform/crypto.h"

namespace rubble {
namespace {
constexpr std::size_t kBytes = StringCipher::Keysize / 8;
// One length, 256 / 8 = 32 bytes, serves for key, salt and vector, so the cipher's key and block
// sizes must both equal it.
static_assert(kBytes == Rijndael256::KeySize && kBytes == Rijndael256::BlockSize);

// Only a view: the text must outlive the returned span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Deterministic for a given pass phrase and salt, which is why storing the salt is enough to get
// the key back.
std::optional<Rijndael256::Key> DeriveKey(std::string_view passPhrase,
                                          std::span<const std::uint8_t> salt) {
  auto derived = Pbkdf2HmacSha1(passPhrase, salt, StringCipher::DerivationIterations, kBytes);
  if (!derived) return std::nullopt;
  Rijndael256::Key key{};
  std::copy(derived->begin(), derived->end(), key.begin());
  return key;
}
}  // namespace

std::optional<std::array<std::uint8_t, StringCipher::Keysize / 8>>
StringCipher::Generate256BitsOfRandomEntropy() {
  std::array<std::uint8_t, kBytes> bytes{};
  // The zero-filled array is never handed out when the random source fails.
  if (!FillSecureRandom(bytes)) return std::nullopt;
  return bytes;
}

std::optional<std::string> StringCipher::Encrypt(std::string_view plainText,
                                                 std::string_view passPhrase) {
  auto salt = Generate256BitsOfRandomEntropy();
  if (!salt) return std::nullopt;
  auto iv = Generate256BitsOfRandomEntropy();
  if (!iv) return std::nullopt;
  auto key = DeriveKey(passPhrase, *salt);
  if (!key) return std::nullopt;
  std::vector<std::uint8_t> cipher = Rijndael256CbcEncrypt(*key, *iv, Bytes(plainText));
  std::vector<std::uint8_t> stored;
  stored.reserve(2 * kBytes + cipher.size());
  // This order is the stored format; Decrypt relies on it, so changing it makes existing saves
  // unreadable.
  stored.insert(stored.end(), salt->begin(), salt->end());
  stored.insert(stored.end(), iv->begin(), iv->end());
  stored.insert(stored.end(), cipher.begin(), cipher.end());
  return Base64Encode(stored);
}

std::optional<std::string> StringCipher::Decrypt(std::string_view cipherText,
                                                 std::string_view passPhrase) {
  auto stored = Base64Decode(cipherText);
  // The shortest valid input is 96 bytes: 32 of salt, 32 of vector and one cipher block, since
  // padding gives even empty text a full block. A text of 40 bytes takes two blocks, 128 bytes in
  // all.
  if (!stored || stored->size() < 3 * kBytes) return std::nullopt;
  std::span<const std::uint8_t> all(*stored);
  auto salt = all.first(kBytes);
  Rijndael256::Block iv{};
  std::copy_n(all.begin() + kBytes, kBytes, iv.begin());
  auto key = DeriveKey(passPhrase, salt);
  if (!key) return std::nullopt;
  auto plain = Rijndael256CbcDecrypt(*key, iv, all.subspan(2 * kBytes));
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

}  // namespace rubble
