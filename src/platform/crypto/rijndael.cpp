/*
 * Builds the substitution tables at compile time, expands a key into 15 round keys on
 * construction, and runs single blocks through the rounds in either direction. The two free
 * functions at the end chain those block calls over a whole message and add or strip the padding.
 * The round keys do not change after construction, so one cipher object serves a whole message.
 * Decryption undoes the steps of encryption with the same round keys, taken from last to first, so
 * a change to one direction needs its counterpart in the other.
 */
#include "platform/crypto/rijndael.h"

namespace rubble {
namespace {
using Block = Rijndael256::Block;
constexpr int kColumns = 8;  // Nb: 32-bit columns per block (and Nk: per key)

// Multiplication by x in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr std::uint8_t XTime(std::uint8_t a) {
  // The cast drops the bit shifted out of the byte and 0x1b folds it back in: 0x80 becomes 0x1b,
  // while 0x57 becomes 0xae with no folding.
  return static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0x00));
}

// Adds up, by XOR, the doublings of a that match the set bits of b: 0x57 times 0x03 is 0x57 ^ 0xae
// = 0xf9.
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
  std::uint8_t product = 0;
  while (b != 0) {
    if (b & 1) product ^= a;
    a = XTime(a);
    b >>= 1;
  }
  return product;
}

constexpr std::uint8_t RotateLeft(std::uint8_t b, int n) {
  // The shift is done in int, so the cast has to cut the bits above the eighth: 0x81 turned by 1
  // gives 0x103, then 0x03.
  return static_cast<std::uint8_t>((b << n) | (b >> (8 - n)));
}

// The S-box: multiplicative inverse in GF(2^8) (0 maps to 0), then the affine
// map. Inverses come from powers of the generator {03}: 3^i * 3^(255-i) = 1.
constexpr std::array<std::uint8_t, 256> MakeSBox() {
  std::array<std::uint8_t, 255> power{};
  std::array<int, 256> logarithm{};
  std::uint8_t p = 1;
  // The 255 powers run through each non-zero byte once before repeating. Zero has no logarithm,
  // hence its separate case below.
  for (int i = 0; i < 255; ++i) {
    power[i] = p;
    logarithm[p] = i;
    p = static_cast<std::uint8_t>(p ^ XTime(p));  // p * {03}
  }
  std::array<std::uint8_t, 256> box{};
  for (int x = 0; x < 256; ++x) {
    // The remainder matters for x = 1: its logarithm is 0, and index 255 would lie past the end of
    // power.
    std::uint8_t inverse = x == 0 ? 0 : power[(255 - logarithm[x]) % 255];
    box[x] = static_cast<std::uint8_t>(inverse ^ RotateLeft(inverse, 1) ^ RotateLeft(inverse, 2) ^
                                       RotateLeft(inverse, 3) ^ RotateLeft(inverse, 4) ^ 0x63);
  }
  return box;
}

constexpr std::array<std::uint8_t, 256> Invert(const std::array<std::uint8_t, 256>& box) {
  std::array<std::uint8_t, 256> inverse{};
  // Fills each entry exactly once because the S-box is a permutation; 0x00 maps to 0x63, so entry
  // 0x63 gets 0x00.
  for (int x = 0; x < 256; ++x) inverse[box[x]] = static_cast<std::uint8_t>(x);
  return inverse;
}

constexpr auto kSBox = MakeSBox();
constexpr auto kInverseSBox = Invert(kSBox);
// Known S-box entries, checked while compiling: a slip in the field arithmetic above stops the
// build.
static_assert(kSBox[0x00] == 0x63 && kSBox[0x01] == 0x7c && kSBox[0x53] == 0xed &&
              kSBox[0xff] == 0x16);

// Row r of the state is turned left by kShift[r] columns (Nb = 8).
constexpr std::array<int, 4> kShift = {0, 1, 3, 4};

// Block byte i sits in row i % 4, column i / 4.
constexpr std::uint8_t& At(Block& s, int row, int column) {
  return s[4 * column + row];
}

void AddRoundKey(Block& s, const Block& roundKey) {
  for (std::size_t i = 0; i < s.size(); ++i) s[i] ^= roundKey[i];
}

void SubBytes(Block& s, const std::array<std::uint8_t, 256>& box) {
  for (auto& b : s) b = box[b];
}

void ShiftRows(Block& s, bool inverse) {
  // The copy is needed because writing in place would overwrite bytes that later columns still
  // have to read.
  Block old = s;
  for (int row = 1; row < 4; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // Row 3, column 6 reads column (6 + 4) % 8 = 2. In the inverse, column 1 reads (1 - 4 + 8) %
      // 8 = 5; adding kColumns keeps the remainder from going negative.
      int from = inverse ? (column - kShift[row] + kColumns) % kColumns
                         : (column + kShift[row]) % kColumns;
      At(s, row, column) = At(old, row, from);
    }
  }
}

// Each column is multiplied by the fixed polynomial {03}x^3 + {01}x^2 + {01}x + {02}
// (or, inverted, by {0b}x^3 + {0d}x^2 + {09}x + {0e}) modulo x^4 + 1.
void MixColumns(Block& s, bool inverse) {
  // Coefficients from the lowest power up. Row 0 becomes 2*a0 ^ 3*a1 ^ a2 ^ a3, and each further
  // row uses the same four, starting one byte later.
  const std::array<std::uint8_t, 4> c = inverse
                                            ? std::array<std::uint8_t, 4>{0x0e, 0x0b, 0x0d, 0x09}
                                            : std::array<std::uint8_t, 4>{0x02, 0x03, 0x01, 0x01};
  for (int column = 0; column < kColumns; ++column) {
    std::array<std::uint8_t, 4> a;
    // All four results depend on the old column, so it is saved before the first one is stored.
    for (int row = 0; row < 4; ++row) a[row] = At(s, row, column);
    for (int row = 0; row < 4; ++row) {
      At(s, row, column) = static_cast<std::uint8_t>(
          Multiply(c[0], a[row]) ^ Multiply(c[1], a[(row + 1) % 4]) ^
          Multiply(c[2], a[(row + 2) % 4]) ^ Multiply(c[3], a[(row + 3) % 4]));
    }
  }
}
}  // namespace

Rijndael256::Rijndael256(const Key& key) {
  // Key expansion for Nk = 8: words w[0..Nb*(Nr+1)), the first Nk the key itself.
  constexpr int kWords = kColumns * (Rounds + 1);
  // 8 * 15 = 120 words, each made from the word before it and the word eight back.
  std::array<std::array<std::uint8_t, 4>, kWords> w;
  for (int i = 0; i < kColumns; ++i)
    for (int j = 0; j < 4; ++j) w[i][j] = key[4 * i + j];
  std::uint8_t roundConstant = 0x01;
  for (int i = kColumns; i < kWords; ++i) {
    std::array<std::uint8_t, 4> temp = w[i - 1];
    if (i % kColumns == 0) {
      // RotWord, SubWord, then the round constant x^(i/Nk - 1) in the first byte.
      temp = {kSBox[temp[1]], kSBox[temp[2]], kSBox[temp[3]], kSBox[temp[0]]};
      temp[0] ^= roundConstant;
      // Used 14 times, from i = 8 to i = 112. The ninth, at i = 72, has passed 0x80 and is 0x1b.
      roundConstant = XTime(roundConstant);
    } else if (i % kColumns == 4) {
      // The extra substitution for keys of more than six words; here there is no rotation and no
      // round constant.
      for (auto& b : temp) b = kSBox[b];
    }
    for (int j = 0; j < 4; ++j) w[i][j] = w[i - kColumns][j] ^ temp[j];
  }
  // Regroups the words into blocks laid out like the state: word 13 becomes column 5 of round key
  // 1, bytes 20 to 23.
  for (int round = 0; round <= Rounds; ++round)
    for (int column = 0; column < kColumns; ++column)
      for (int j = 0; j < 4; ++j)
        _roundKeys[round][4 * column + j] = w[kColumns * round + column][j];
}

Rijndael256::Block Rijndael256::EncryptBlock(const Block& plain) const {
  Block s = plain;
  AddRoundKey(s, _roundKeys[0]);
  for (int round = 1; round < Rounds; ++round) {
    SubBytes(s, kSBox);
    ShiftRows(s, false);
    MixColumns(s, false);
    AddRoundKey(s, _roundKeys[round]);
  }
  // The last round leaves out MixColumns, which is why DecryptBlock starts without the inverse
  // mixing.
  SubBytes(s, kSBox);
  ShiftRows(s, false);
  AddRoundKey(s, _roundKeys[Rounds]);
  return s;
}

Rijndael256::Block Rijndael256::DecryptBlock(const Block& cipher) const {
  Block s = cipher;
  AddRoundKey(s, _roundKeys[Rounds]);
  for (int round = Rounds - 1; round >= 1; --round) {
    ShiftRows(s, true);
    SubBytes(s, kInverseSBox);
    // The key must come off before the columns are unmixed, since encryption added it after
    // mixing. The order of ShiftRows and SubBytes is free, as one moves bytes and the other
    // replaces them singly.
    AddRoundKey(s, _roundKeys[round]);
    MixColumns(s, true);
  }
  ShiftRows(s, true);
  SubBytes(s, kInverseSBox);
  AddRoundKey(s, _roundKeys[0]);
  return s;
}

std::vector<std::uint8_t> Rijndael256CbcEncrypt(const Rijndael256::Key& key,
                                                const Rijndael256::Block& iv,
                                                std::span<const std::uint8_t> plain) {
  constexpr std::size_t kBlock = Rijndael256::BlockSize;
  const Rijndael256 cipher(key);
  // Runs from 1 to 32: 40 bytes get 24 more, 32 bytes get 32 more, and empty input becomes one
  // block of padding.
  const std::size_t padding = kBlock - plain.size() % kBlock;
  std::vector<std::uint8_t> out(plain.size() + padding);
  Block chain = iv;
  for (std::size_t offset = 0; offset < out.size(); offset += kBlock) {
    Block block;
    for (std::size_t i = 0; i < kBlock; ++i) {
      std::size_t at = offset + i;
      std::uint8_t b = at < plain.size() ? plain[at] : static_cast<std::uint8_t>(padding);
      block[i] = b ^ chain[i];
    }
    chain = cipher.EncryptBlock(block);
    for (std::size_t i = 0; i < kBlock; ++i) out[offset + i] = chain[i];
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Rijndael256CbcDecrypt(
    const Rijndael256::Key& key, const Rijndael256::Block& iv,
    std::span<const std::uint8_t> cipherText) {
  constexpr std::size_t kBlock = Rijndael256::BlockSize;
  if (cipherText.empty() || cipherText.size() % kBlock != 0) return std::nullopt;
  const Rijndael256 cipher(key);
  std::vector<std::uint8_t> out(cipherText.size());
  Block chain = iv;
  for (std::size_t offset = 0; offset < cipherText.size(); offset += kBlock) {
    Block block;
    for (std::size_t i = 0; i < kBlock; ++i) block[i] = cipherText[offset + i];
    Block plain = cipher.DecryptBlock(block);
    for (std::size_t i = 0; i < kBlock; ++i) out[offset + i] = plain[i] ^ chain[i];
    // The next block is unmasked with this cipher block, not with the plain text just recovered.
    chain = block;
  }
  const std::uint8_t padding = out.back();
  // The upper bound also keeps the subtraction below from wrapping, as out holds at least 32 bytes
  // here.
  if (padding == 0 || padding > kBlock) return std::nullopt;
  for (std::size_t i = out.size() - padding; i < out.size(); ++i)
    if (out[i] != padding) return std::nullopt;
  out.resize(out.size() - padding);
  return out;
}

}  // namespace rubble
