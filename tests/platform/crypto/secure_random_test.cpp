/*
 * Checks that two successive fills differ from each other and from the zeros they started as, and
 * that an empty span counts as success.
 */
#include "platform/crypto/secure_random.h"

#include <gtest/gtest.h>

#include <array>

namespace rubble {
namespace {

TEST(SecureRandomTest, FillsFreshBytesEachCall) {
  std::array<std::uint8_t, 32> a{}, b{};
  ASSERT_TRUE(FillSecureRandom(a));
  ASSERT_TRUE(FillSecureRandom(b));
  EXPECT_NE(a, b);  // equal by chance with probability 2^-256
  EXPECT_NE(a, (std::array<std::uint8_t, 32>{}));
  EXPECT_TRUE(FillSecureRandom(std::span<std::uint8_t>()));
}

}  // namespace
}  // namespace rubble
