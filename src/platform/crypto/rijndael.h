#pragma once
// Rijndael with a 256-bit block and a 256-bit key (Nb = Nk = 8, 14 rounds),
// as Daemen and Rijmen published it. The state is 4 rows by 8 columns, filled
// column by column from the block; ShiftRows turns rows 1, 2 and 3 left by
// 1, 3 and 4 columns. This is not AES, whose block is 128 bits.
//
// Cipher block chaining: each plain block is XORed with the previous cipher
// block (the initialisation vector for the first) before enciphering. PKCS #7
// pads to a whole number of blocks: n bytes of value n, 1 <= n <= 32, a full
// block when the data already fills its last block.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rubble {

class Rijndael256 {
 public:
  static constexpr std::size_t BlockSize = 32;
  static constexpr std::size_t KeySize = 32;
  static constexpr int Rounds = 14;
  using Block = std::array<std::uint8_t, BlockSize>;
  using Key = std::array<std::uint8_t, KeySize>;

  explicit Rijndael256(const Key& key);

  Block EncryptBlock(const Block& plain) const;
  Block DecryptBlock(const Block& cipher) const;

 private:
  // One round key per round plus the initial one, each a block's worth of bytes.
  std::array<Block, Rounds + 1> _roundKeys;
};

// CBC encryption with PKCS #7 padding; the result is a positive multiple of 32 bytes.
std::vector<std::uint8_t> Rijndael256CbcEncrypt(const Rijndael256::Key& key,
                                                const Rijndael256::Block& iv,
                                                std::span<const std::uint8_t> plain);

// CBC decryption and removal of the padding. Empty when the length is not a
// positive multiple of 32 or the padding is malformed (a wrong key, as a rule).
std::optional<std::vector<std::uint8_t>> Rijndael256CbcDecrypt(
    const Rijndael256::Key& key, const Rijndael256::Block& iv,
    std::span<const std::uint8_t> cipher);

}  // namespace rubble
