/*
 * Checks the bounds of the random ranges, the repeatability of seeded sequences and the lengths of
 * random points and rotations. The generator is shared static state, so each test seeds it first.
 */
#include <gtest/gtest.h>

#include "platform/random.h"

namespace rubble {
namespace {

TEST(Random, IntegerRangesExcludeTheTopFloatsIncludeBothEnds) {
  Random::InitState(1);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 10000; ++i) {
    int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);
    // Bounds alone would also pass for a generator stuck in the middle, so both extreme values, 0
    // and 3, must turn up.
    sawLow |= v == 0;
    sawHigh |= v == 3;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // A reversed range gives its first argument, as an empty one does.
  EXPECT_EQ(Random::Range(5, 2), 5);
  EXPECT_FLOAT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, SameSeedSameSequenceAndForcedSeedBeatsTheClock) {
  Random::InitState(42);
  float a = Random::value();
  int b = Random::Range(0, 1000);
  Random::InitState(42);
  EXPECT_EQ(Random::value(), a);
  EXPECT_EQ(Random::Range(0, 1000), b);
  // A forced seed replaces the clock: the same reseeds give the same values...
  Random::ForceSeed(7);
  Random::ReseedFromClock();
  float c1 = Random::value();
  Random::ReseedFromClock();
  float c2 = Random::value();
  // Forcing the seed again restarts the series of reseeds, so c1 and c2 must return in the same
  // order.
  Random::ForceSeed(7);
  Random::ReseedFromClock();
  EXPECT_EQ(Random::value(), c1);
  Random::ReseedFromClock();
  EXPECT_EQ(Random::value(), c2);
  // ...while the buildings of one run, each reseeding, still differ.
  EXPECT_NE(c1, c2);
  // Lifts the forced seed, which would otherwise outlast this test.
  Random::ForceSeed(std::nullopt);
}

TEST(Random, PointsAndRotations) {
  Random::InitState(3);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(Random::insideUnitSphere().SqrMagnitude(), 1.0f);
    EXPECT_LE(Random::insideUnitCircle().SqrMagnitude(), 1.0f);
    EXPECT_NEAR(Random::onUnitSphere().Magnitude(), 1.0f, 1e-4);
    Quaternion q = Random::rotation();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4);
  }
}

}  // namespace
}  // namespace rubble
