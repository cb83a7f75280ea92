#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/time_histogram.h"

namespace rubble {
namespace {

TEST(TimeHistogram, QuantilesMatchASortedListWithinOnePercent) {
  std::mt19937 random(5);
  std::lognormal_distribution<double> times(1.5, 0.6);  // frame times around 4.5 ms
  TimeHistogram h;
  std::vector<double> all;
  for (int i = 0; i < 200000; ++i) {
    double ms = times(random);
    if (i % 1000 == 0) ms *= 40;  // hitches
    h.Add(ms);
    all.push_back(ms);
  }
  std::sort(all.begin(), all.end());
  for (double q : {0.0, 0.5, 0.9, 0.99, 0.999}) {
    SCOPED_TRACE(q);
    double exact = all[std::min(all.size() - 1, static_cast<size_t>(q * all.size()))];
    EXPECT_NEAR(h.Quantile(q), exact, exact * 0.01);
  }
  EXPECT_EQ(h.max(), all.back());
  EXPECT_EQ(h.Quantile(1), all.back());
  EXPECT_EQ(h.count(), 200000);
}

TEST(TimeHistogram, EdgesAndOddValues) {
  TimeHistogram h;
  EXPECT_EQ(h.Quantile(0.5), 0);
  h.Add(0);
  h.Add(-1);  // a clock that stepped back
  h.Add(std::nan(""));
  h.Add(1e9);  // far past the last bucket
  EXPECT_EQ(h.count(), 3);
  EXPECT_EQ(h.Quantile(0), -1);
  EXPECT_EQ(h.Quantile(1), 1e9);
  TimeHistogram one;
  one.Add(16.667);
  EXPECT_EQ(one.Quantile(0.5), 16.667);  // clamped to the exact value seen
}

}  // namespace
}  // namespace rubble
