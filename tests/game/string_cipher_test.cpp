/*
 * Checks that StringCipher gives back what it encrypted, and pins down the stored form so that
 * saved data stays readable. The stored text is Base64 over 32 bytes of salt, 32 bytes of vector
 * and then cipher text in blocks of 32 bytes. The key is derived from the pass phrase and that
 * salt, so a text can be opened with the pass phrase alone. Malformed input makes Decrypt return
 * nothing, while a wrong pass phrase may also yield noise.
 */
#include "game/string_cipher.h"

#include <gtest/gtest.h>

#include "platform/crypto.h"

namespace rubble {
namespace {

constexpr const char* kPassPhrase = "Rb7!kQ2#pZdevice-1234";

// Uses EXPECT because ASSERT needs a function that returns void. On bad Base64 the test is marked
// failed and gets an empty vector to go on with.
std::vector<std::uint8_t> StoredBytes(const std::string& stored) {
  auto bytes = Base64Decode(stored);
  EXPECT_TRUE(bytes.has_value()) << stored;
  return bytes.value_or(std::vector<std::uint8_t>{});
}

TEST(StringCipherTest, ConstantsAreTheSavedFormatOnes) {
  EXPECT_EQ(StringCipher::Keysize, 256);
  // The count is not part of the stored text, so data saved with a different count would derive
  // another key and could not be opened.
  EXPECT_EQ(StringCipher::DerivationIterations, 1000);
}

TEST(StringCipherTest, RoundTripsTextsOfEveryShape) {
  // Lengths 31, 32 and 33 lie on both sides of a block's edge. The last text is built with an
  // explicit length, or it would end at its NUL.
  const std::string texts[] = {
      "",
      "a",
      std::string(31, 'x'),
      std::string(32, 'y'),
      std::string(33, 'z'),
      R"({"CarExplosionCauseDamage":true})",
      "Zürich – 東京 🌋 Ωmega",  // UTF-8, multi-byte characters
      std::string(1000, '\x7f'),
      std::string("with\0nul", 8),
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    auto stored = StringCipher::Encrypt(text, kPassPhrase);
    ASSERT_TRUE(stored.has_value());
    auto back = StringCipher::Decrypt(*stored, kPassPhrase);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, text);
    // Padding adds 1 to 32 bytes. A text of 31 bytes fills one block, giving 64 + 32 = 96, and one
    // of 32 bytes needs a second, giving 64 + 64 = 128.
    EXPECT_EQ(StoredBytes(*stored).size(), 64 + (text.size() / 32 + 1) * 32);
  }
}

TEST(StringCipherTest, EmptyTextIsOneBlockOfPaddingIn128Characters) {
  auto stored = StringCipher::Encrypt("", kPassPhrase);
  ASSERT_TRUE(stored.has_value());
  // Base64 turns 3 bytes into 4 characters, so 96 bytes become 128 with no "=" at the end.
  EXPECT_EQ(stored->size(), 128u);
  EXPECT_EQ(StoredBytes(*stored).size(), 96u);
}

TEST(StringCipherTest, ThirtyTwoByteTextGetsAFullBlockOfPadding) {
  const std::string text = R"({"CarExplosionCauseDamage":tru})";
  ASSERT_EQ(text.size(), 31u);
  auto stored = StringCipher::Encrypt(text + "e", kPassPhrase);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(StoredBytes(*stored).size(), 128u);  // 32 salt + 32 vector + 64 cipher text
}

TEST(StringCipherTest, EachEncryptionHasFreshSaltAndVector) {
  auto a = StringCipher::Encrypt("same text", kPassPhrase);
  auto b = StringCipher::Encrypt("same text", kPassPhrase);
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  auto bytesA = StoredBytes(*a), bytesB = StoredBytes(*b);
  EXPECT_FALSE(std::equal(bytesA.begin(), bytesA.begin() + 32, bytesB.begin()));  // salt
  EXPECT_FALSE(
      std::equal(bytesA.begin() + 32, bytesA.begin() + 64, bytesB.begin() + 32));      // vector
  EXPECT_FALSE(std::equal(bytesA.begin() + 32, bytesA.begin() + 64, bytesA.begin()));  // two calls
  // Different stored texts open to the same plain text because Decrypt takes salt and vector from
  // the text itself.
  EXPECT_EQ(StringCipher::Decrypt(*a, kPassPhrase), "same text");
  EXPECT_EQ(StringCipher::Decrypt(*b, kPassPhrase), "same text");
}

TEST(StringCipherTest, StoredTextIsSaltVectorAndRijndaelCbcUnderTheDerivedKey) {
  // Deciphers by hand from the documented layout, so a change of format fails here.
  const std::string text = "layout check, more than one block of text";
  auto stored = StringCipher::Encrypt(text, kPassPhrase);
  ASSERT_TRUE(stored.has_value());
  // Finding no other character also means that the Base64 has no line breaks.
  EXPECT_EQ(stored->find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  auto bytes = StoredBytes(*stored);
  ASSERT_GE(bytes.size(), 96u);
  std::span<const std::uint8_t> all(bytes);
  // The first 32 bytes are the salt, and the key is 32 bytes long, the 256 bits of Keysize.
  auto key = Pbkdf2HmacSha1(kPassPhrase, all.first(32), 1000, 32);
  ASSERT_TRUE(key.has_value());
  Rijndael256::Key k{};
  Rijndael256::Block iv{};
  std::copy(key->begin(), key->end(), k.begin());
  std::copy(bytes.begin() + 32, bytes.begin() + 64, iv.begin());
  // What follows the first 64 bytes is cipher text. The 41 bytes of plain text need two blocks, so
  // the chaining from one block to the next is checked too.
  auto plain = Rijndael256CbcDecrypt(k, iv, all.subspan(64));
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(std::string(plain->begin(), plain->end()), text);
}

TEST(StringCipherTest, AnotherPassPhraseDoesNotGiveTheText) {
  const std::string text = R"({"CarExplosionCauseDamage":true})";
  // Each round has a new salt and so new wrong keys, which gives the padding check more chances to
  // pass by accident.
  for (int trial = 0; trial < 20; ++trial) {
    auto stored = StringCipher::Encrypt(text, kPassPhrase);
    ASSERT_TRUE(stored.has_value());
    for (const char* other : {"Rb7!kQ2#pZdevice-1235", "Rb7!kQ2#pYdevice-1234", ""}) {
      // Usually the padding check fails; when it passes by chance the text is noise.
      EXPECT_NE(StringCipher::Decrypt(*stored, other).value_or(""), text);
    }
  }
}

TEST(StringCipherTest, RejectsTextsThatAreNotStoredForm) {
  auto valid = StringCipher::Encrypt("some settings", kPassPhrase);
  ASSERT_TRUE(valid.has_value());
  const std::vector<std::uint8_t> zeros(200, 0);
  auto base64Of = [&](std::size_t n) {
    return Base64Encode(std::span<const std::uint8_t>(zeros).first(n));
  };
  // The shortest valid form is 96 bytes. 64 bytes hold no cipher block, 95 are one short and 97
  // leave one over. Cutting one character breaks the groups of four, while cutting four leaves
  // proper Base64 of 93 bytes.
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"not Base64", "this is not base64!"},
      {"Base64 with a line break", valid->substr(0, 64) + "\n" + valid->substr(64)},
      {"truncated by one character", valid->substr(0, valid->size() - 1)},
      {"truncated by four characters", valid->substr(0, valid->size() - 4)},
      {"only salt and vector", base64Of(64)},
      {"one byte short of 96", base64Of(95)},
      {"cipher text not whole blocks", base64Of(64 + 33)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(StringCipher::Decrypt(text, kPassPhrase).has_value());
  }
}

}  // namespace
}  // namespace rubble
