/*
 * Checks Rijndael with a 32-byte block and a 32-byte key, and its CBC mode with PKCS #7 padding.
 * Fixed answers and single-bit changes cover the bare block cipher; the CBC tests then use
 * EncryptBlock to build expected or deliberately malformed ciphertext. Random inputs come from
 * generators with fixed seeds, so a failure repeats. Where RUBBLE_HAVE_MCRYPT is set, libmcrypt
 * gives independent results to compare with.
 */
#include "platform/crypto/rijndael.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#if RUBBLE_HAVE_MCRYPT
#include <mcrypt.h>
#endif

namespace rubble {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two digits at a time. An odd last digit is dropped, and a pair such as "zz" makes
// std::stoi throw.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

template <typename Array>
Array ArrayFromHex(const std::string& hex) {
  Bytes bytes = FromHex(hex);
  Array out{};
  EXPECT_EQ(bytes.size(), out.size()) << hex;
  // EXPECT_EQ records the failure but carries on, and ASSERT cannot be used in a function that
  // returns a value. This return keeps the copy below from running past the end of out when the
  // text is too long.
  if (bytes.size() != out.size()) return out;
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

Bytes RandomBytes(std::mt19937& rng, std::size_t n) {
  // The standard does not allow 8-bit types for this distribution, so it draws an int and narrows
  // it.
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>(byte(rng));
  return out;
}

template <typename Array>
Array RandomArray(std::mt19937& rng) {
  // The length comes from a temporary Array, so the same code serves keys and blocks.
  Bytes bytes = RandomBytes(rng, Array().size());
  Array out{};
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

struct KnownAnswer {
  const char* source;
  std::string key;
  std::string plain;
  std::string cipher;
};

// Single-block answers for Nb = Nk = 8. The first is the self-test vector
// that libmcrypt ships for its "rijndael-256" (key bytes 2j + 10, plain bytes
// j); the second, all zeros, was computed by that library.
const KnownAnswer kKnownAnswers[] = {
    {"libmcrypt self-test", "0a0c0e10121416181a1c1e20222426282a2c2e30323436383a3c3e4042444648",
     "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "45af6c269326fd935edd24733cff74fc1aa358841a6cd80b79f242d983f8ff2e"},
    {"all zero", std::string(64, '0'), std::string(64, '0'),
     "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
};

TEST(Rijndael256Test, KnownAnswersEncryptAndDecrypt) {
  for (const auto& answer : kKnownAnswers) {
    SCOPED_TRACE(answer.source);
    auto key = ArrayFromHex<Rijndael256::Key>(answer.key);
    auto plain = ArrayFromHex<Rijndael256::Block>(answer.plain);
    auto cipher = ArrayFromHex<Rijndael256::Block>(answer.cipher);
    Rijndael256 rijndael(key);
    // Both directions are held to fixed values, because a round trip alone would also pass if
    // encryption and decryption shared the same mistake.
    EXPECT_EQ(rijndael.EncryptBlock(plain), cipher);
    EXPECT_EQ(rijndael.DecryptBlock(cipher), plain);
  }
}

TEST(Rijndael256Test, EveryKeyByteAndPlainByteMatters) {
  // A cipher that ignored part of its key or block (a wrong schedule or a
  // row never shifted) would leave some of these unchanged.
  Rijndael256::Key key{};
  Rijndael256::Block plain{};
  const auto base = Rijndael256(key).EncryptBlock(plain);
  for (std::size_t i = 0; i < 32; ++i) {
    auto k = key;
    k[i] ^= 1;
    EXPECT_NE(Rijndael256(k).EncryptBlock(plain), base) << "key byte " << i;
    auto p = plain;
    p[i] ^= 1;
    auto changed = Rijndael256(key).EncryptBlock(p);
    int differing = 0;
    // Adds one for each byte that changed. In random-looking output a byte stays equal by chance
    // once in 256, so nearly all 32 should differ.
    for (std::size_t j = 0; j < 32; ++j) differing += changed[j] != base[j];
    EXPECT_GT(differing, 24) << "plain byte " << i;  // full diffusion after 14 rounds
  }
}

TEST(Rijndael256CbcTest, PaddingAddsOneToThirtyTwoBytesAndRoundTrips) {
  std::mt19937 rng(7);
  auto key = RandomArray<Rijndael256::Key>(rng);
  auto iv = RandomArray<Rijndael256::Block>(rng);
  for (std::size_t length = 0; length <= 100; ++length) {
    SCOPED_TRACE(length);
    Bytes plain = RandomBytes(rng, length);
    Bytes cipher = Rijndael256CbcEncrypt(key, iv, plain);
    // Lengths 0 and 31 give 32 bytes, while 32 gives 64: a plain text that already fills its
    // blocks gains a whole block of padding, so the last byte always tells how much to strip.
    EXPECT_EQ(cipher.size(), (length / 32 + 1) * 32);
    auto back = Rijndael256CbcDecrypt(key, iv, cipher);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, plain);
  }
}

TEST(Rijndael256CbcTest, ChainsBlocksThroughTheVector) {
  // Two equal plain blocks encipher differently, and the first block is the
  // block cipher of plain XOR vector.
  std::mt19937 rng(11);
  auto key = RandomArray<Rijndael256::Key>(rng);
  auto iv = RandomArray<Rijndael256::Block>(rng);
  // Two full blocks of equal bytes; the padding then makes a third, hence 96 bytes of cipher text.
  Bytes plain(64, 0x41);
  Bytes cipher = Rijndael256CbcEncrypt(key, iv, plain);
  ASSERT_EQ(cipher.size(), 96u);
  EXPECT_FALSE(std::equal(cipher.begin(), cipher.begin() + 32, cipher.begin() + 32));
  Rijndael256::Block first{};
  for (std::size_t i = 0; i < 32; ++i) first[i] = static_cast<std::uint8_t>(0x41 ^ iv[i]);
  auto expected = Rijndael256(key).EncryptBlock(first);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), cipher.begin()));
}

TEST(Rijndael256CbcTest, RejectsBadLengthsAndBadPadding) {
  std::mt19937 rng(3);
  auto key = RandomArray<Rijndael256::Key>(rng);
  auto iv = RandomArray<Rijndael256::Block>(rng);
  // Padding makes even an empty plain text one block long, so empty input is no valid cipher text.
  // The next two lengths fall one byte either side of a block.
  EXPECT_FALSE(Rijndael256CbcDecrypt(key, iv, Bytes{}).has_value());
  EXPECT_FALSE(Rijndael256CbcDecrypt(key, iv, Bytes(31)).has_value());
  EXPECT_FALSE(Rijndael256CbcDecrypt(key, iv, Bytes(33)).has_value());

  // Final plain blocks with malformed padding, enciphered as one CBC block.
  struct Case {
    const char* name;
    std::uint8_t last;
    std::uint8_t before;  // the byte in every other position
  };
  // Zero is below the smallest pad and 33 and 0xff are above the largest. The last row claims four
  // pad bytes, but the three before the final one hold 3 instead of 4.
  const Case cases[] = {
      {"zero pad byte", 0x00, 0x00},
      {"pad longer than a block", 33, 33},
      {"pad of 0xff", 0xff, 0xff},
      {"pad bytes disagree", 0x04, 0x03},
  };
  Rijndael256 cipher(key);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rijndael256::Block plain;
    plain.fill(c.before);
    plain[31] = c.last;
    // CBC decryption XORs the vector in after the block cipher. Doing the same here beforehand
    // cancels that out, so the decryptor sees exactly the malformed bytes. EncryptBlock adds no
    // padding of its own.
    for (std::size_t i = 0; i < 32; ++i) plain[i] ^= iv[i];
    auto block = cipher.EncryptBlock(plain);
    EXPECT_FALSE(Rijndael256CbcDecrypt(key, iv, Bytes(block.begin(), block.end())).has_value());
  }

  // A full block of padding (32 x 0x20) is valid and leaves nothing.
  Rijndael256::Block full;
  full.fill(32);
  for (std::size_t i = 0; i < 32; ++i) full[i] ^= iv[i];
  auto block = cipher.EncryptBlock(full);
  auto empty = Rijndael256CbcDecrypt(key, iv, Bytes(block.begin(), block.end()));
  // An empty plain text is a success and must stay distinct from the missing value that marks a
  // rejected one.
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
}

#if RUBBLE_HAVE_MCRYPT
// libmcrypt's "rijndael-256" in CBC mode is the oracle; it does not pad, so
// the test pads with PKCS #7 itself.
Bytes OracleCbc(const Rijndael256::Key& key, const Rijndael256::Block& iv, Bytes data,
                bool encrypt) {
  MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                 const_cast<char*>("cbc"), nullptr);
  EXPECT_NE(td, nullptr);
  if (td == nullptr) return {};
  Rijndael256::Key k = key;
  Rijndael256::Block v = iv;
  EXPECT_EQ(mcrypt_generic_init(td, k.data(), static_cast<int>(k.size()), v.data()), 0);
  // Both calls work in place on data, which is this function's own copy. Its length must be a
  // multiple of 32, so callers pad first.
  if (encrypt)
    mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
  else
    mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
  mcrypt_generic_deinit(td);
  mcrypt_module_close(td);
  return data;
}

TEST(Rijndael256OracleTest, OracleIsRijndaelWithA32ByteBlock) {
  // Confirms the premise of the comparison: this name means a 32-byte block, unlike AES-256, which
  // pairs a 32-byte key with a 16-byte block.
  EXPECT_EQ(mcrypt_module_get_algo_block_size(const_cast<char*>("rijndael-256"), nullptr), 32);
  EXPECT_EQ(mcrypt_module_self_test(const_cast<char*>("rijndael-256"), nullptr), 0);
}

TEST(Rijndael256OracleTest, CbcMatchesTheOracleOnRandomKeysVectorsAndLengths) {
  std::mt19937 rng(20240601);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  for (int trial = 0; trial < 400; ++trial) {
    auto key = RandomArray<Rijndael256::Key>(rng);
    auto iv = RandomArray<Rijndael256::Block>(rng);
    // The first 70 trials take the lengths 0 to 69 in turn, which covers both sides of the block
    // edges at 32 and 64. The rest draw a length from 0 to 300.
    Bytes plain = RandomBytes(rng, trial < 70 ? static_cast<std::size_t>(trial) : length(rng));
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << plain.size() << " bytes");

    Bytes padded = plain;
    // Ranges from 1 to 32: 5 bytes need 27 more, and 32 bytes get another 32.
    std::size_t pad = 32 - plain.size() % 32;
    padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
    Bytes expected = OracleCbc(key, iv, padded, true);

    Bytes ours = Rijndael256CbcEncrypt(key, iv, plain);
    ASSERT_EQ(ours, expected);
    auto back = Rijndael256CbcDecrypt(key, iv, expected);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(*back, plain);
    // The oracle leaves the padding in place, so its output is compared with padded and not with
    // plain.
    ASSERT_EQ(OracleCbc(key, iv, ours, false), padded);
  }
}
#endif

}  // namespace
}  // namespace rubble
