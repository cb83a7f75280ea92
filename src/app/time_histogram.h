#pragma once
#include <array>
#include <cstdint>

namespace rubble {

// Frame times for the run summary in fixed memory, however long the run: a
// histogram with buckets 1% wide from 1 microsecond to 100 seconds (times
// outside go to the end buckets). Quantiles are read back within 1%, the
// smallest and largest exactly.
class TimeHistogram {
 public:
  void Add(double ms);
  std::int64_t count() const { return _count; }
  double max() const { return _max; }
  // The time below which a share `q` (0..1) of the samples lie; 0 when empty.
  double Quantile(double q) const;

 private:
  static constexpr double kLowest = 0.001;  // ms
  static constexpr double kGrowth = 1.01;
  static constexpr int kBuckets = 1852;  // kLowest * kGrowth^kBuckets > 100 s
  static int Bucket(double ms);
  std::array<std::int64_t, kBuckets> _counts{};
  std::int64_t _count = 0;
  double _min = 0, _max = 0;
};

}  // namespace rubble
