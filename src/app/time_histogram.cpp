#include "app/time_histogram.h"

#include <algorithm>
#include <cmath>

namespace rubble {

int TimeHistogram::Bucket(double ms) {
  if (!(ms > kLowest)) return 0;  // also NaN
  double b = std::log(ms / kLowest) / std::log(kGrowth);
  return b >= kBuckets - 1 ? kBuckets - 1 : static_cast<int>(b);
}

void TimeHistogram::Add(double ms) {
  if (std::isnan(ms)) return;
  if (_count == 0 || ms < _min) _min = ms;
  if (_count == 0 || ms > _max) _max = ms;
  ++_counts[static_cast<size_t>(Bucket(ms))];
  ++_count;
}

double TimeHistogram::Quantile(double q) const {
  if (_count == 0) return 0;
  // The same rank a sorted list would give: element floor(q * n), counted from 0.
  auto rank = static_cast<std::int64_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(_count));
  rank = std::min(rank, _count - 1);
  if (rank == 0) return _min;  // the ends are known exactly
  if (rank == _count - 1) return _max;
  std::int64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += _counts[static_cast<size_t>(b)];
    if (seen > rank) {
      double middle = kLowest * std::pow(kGrowth, b + 0.5);
      return std::clamp(middle, _min, _max);
    }
  }
  return _max;
}

}  // namespace rubble
