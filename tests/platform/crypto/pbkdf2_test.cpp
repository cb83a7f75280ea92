/*
 * Checks PBKDF2 with HMAC-SHA1 against published keys, then two rules of its interface: a longer
 * key extends a shorter one, and a zero iteration count or zero length yields no key. Hex turns
 * derived keys into text, so a mismatch prints readably.
 */
#include "platform/crypto/pbkdf2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace rubble {
namespace {

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  // Two hex digits plus the terminating NUL that snprintf writes.
  char buffer[3];
  for (auto b : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02x", b);
    out += buffer;
  }
  return out;
}

// Returns a view, not a copy, so the text must outlive the span, as the string literals here do.
std::span<const std::uint8_t> Salt(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Pbkdf2HmacSha1Test, MatchesThePublishedVectors) {
  // RFC 6070.
  struct Case {
    std::string_view password;
    std::string_view salt;
    int iterations;
    std::size_t length;
    const char* key;
  };
  using namespace std::literals;
  // The 25-byte row needs a second block, since SHA-1 gives 20 bytes. The last row needs the sv
  // suffix: built from a plain const char*, the views would stop at the embedded NUL.
  const Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {"pass\0word"sv, "sa\0lt"sv, 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto key = Pbkdf2HmacSha1(c.password, Salt(c.salt), c.iterations, c.length);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(Hex(*key), c.key);
  }
}

TEST(Pbkdf2HmacSha1Test, LongerOutputExtendsTheShorter) {
  // Output blocks are independent, so the first 20 bytes of a 32-byte key
  // are the 20-byte key.
  auto shortKey = Pbkdf2HmacSha1("pass phrase", Salt("0123456789abcdef"), 1000, 20);
  auto longKey = Pbkdf2HmacSha1("pass phrase", Salt("0123456789abcdef"), 1000, 32);
  ASSERT_TRUE(shortKey && longKey);
  ASSERT_EQ(longKey->size(), 32u);
  EXPECT_TRUE(std::equal(shortKey->begin(), shortKey->end(), longKey->begin()));
}

TEST(Pbkdf2HmacSha1Test, RejectsNonsenseArguments) {
  EXPECT_FALSE(Pbkdf2HmacSha1("p", Salt("s"), 0, 32).has_value());
  EXPECT_FALSE(Pbkdf2HmacSha1("p", Salt("s"), 1, 0).has_value());
}

}  // namespace
}  // namespace rubble
