#include "platform/crypto/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace rubble {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  // RFC 4648, section 10.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : vectors) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
    auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, Bytes(plain));
  }
}

TEST(Base64Test, UsesPlusAndSlashAndRoundTripsEveryByte) {
  EXPECT_EQ(Base64Encode(std::vector<std::uint8_t>{0xfb, 0xff}), "+/8=");
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  for (std::size_t n = 0; n <= all.size(); n += 17) {
    std::vector<std::uint8_t> part(all.begin(), all.begin() + static_cast<long>(n));
    std::string text = Base64Encode(part);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    auto back = Base64Decode(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, part);
  }
}

TEST(Base64Test, RejectsAnythingButStrictStandardText) {
  const char* bad[] = {
      "Zg",         // not a multiple of four
      "Zg=",        // short padding
      "Z===",       // three padding characters
      "====",       // padding only
      "Z=g=",       // padding inside
      "Zg==Zm8=",   // padding before the end
      "Zm9v\n",     // line break
      " Zm9v",      // leading space
      "Zm9vYg= =",  // space in the padding
      "Zm-v",       // URL-safe alphabet
      "Zm_v",       // URL-safe alphabet
      "Zm9\x80",    // byte outside ASCII
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Base64Decode(text).has_value());
  }
  EXPECT_FALSE(Base64Decode(std::string_view("Zm9\0", 4)).has_value());  // NUL byte
}

}  // namespace
}  // namespace rubble
