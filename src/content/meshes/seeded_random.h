#pragma once
#include <cstdint>

namespace rubble {

// A small private generator (SplitMix64) for procedural content, so fractures
// and rocks come out the same for a seed whatever the game's shared generator
// has been doing.
class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : _state(seed) {}

  uint64_t NextU64() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float Value() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  // Uniform integer in [lo, hi); lo when hi <= lo.
  int Range(int lo, int hi) {
    return hi <= lo ? lo : lo + static_cast<int>(NextU64() % static_cast<uint64_t>(hi - lo));
  }

 private:
  uint64_t _state;
};

}  // namespace rubble
