#pragma once
// Frame timing for the destruction benchmark: wall time, what the player
// sees, and the processor time of all the game's threads, which a busy,
// shared machine inflates far less.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace rubble {

struct Elapsed {
  double cpu = 0, wall = 0;  // milliseconds
};

class FrameClock {
 public:
  FrameClock() { Lap(); }
  // Time since the previous lap.
  Elapsed Lap() {
    double cpu = Now(CLOCK_PROCESS_CPUTIME_ID), wall = Now(CLOCK_MONOTONIC);
    Elapsed l{cpu - _cpu, wall - _wall};
    _cpu = cpu;
    _wall = wall;
    return l;
  }

 private:
  static double Now(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
  }
  double _cpu = 0, _wall = 0;
};

struct FrameTimes {
  std::vector<double> cpu, wall;
  void Add(const Elapsed& l) {
    cpu.push_back(l.cpu);
    wall.push_back(l.wall);
  }
  static double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1,
                        static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())) - 1));
    return v[i];
  }
  static double Total(const std::vector<double>& v) {
    double t = 0;
    for (double x : v) t += x;
    return t;
  }
  static std::string Summary(const std::vector<double>& v) {
    char text[96];
    std::snprintf(text, sizeof text, "median %.2f, p99 %.2f, worst %.2f", Percentile(v, 0.5),
                  Percentile(v, 0.99), v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
    return text;
  }
  // Frames over a budget: unlike the median, not thinned out by the quiet
  // frames at the end of a phase, so runs of different lengths compare.
  static size_t Over(const std::vector<double>& v, double ms) {
    return static_cast<size_t>(
        std::count_if(v.begin(), v.end(), [ms](double x) { return x > ms; }));
  }
  std::string Cpu() const { return Summary(cpu); }
  std::string Wall() const { return Summary(wall); }
};

}  // namespace rubble
