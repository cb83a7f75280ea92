#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace rubble {

// A small generator owned by one particle system (xorshift32), so an effect's
// particles depend only on its seed and not on what the game draws meanwhile.
class ParticleRandom {
 public:
  explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed) {
    // Mix the seed so nearby seeds give unrelated streams; zero is not a valid state.
    seed ^= seed >> 16;
    seed *= 0x7feb352du;
    seed ^= seed >> 15;
    seed *= 0x846ca68bu;
    seed ^= seed >> 16;
    _state = seed ? seed : 0x9e3779b9u;
  }
  uint32_t Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
  }
  // [0, 1]
  float Value() { return static_cast<float>(Next() >> 8) / static_cast<float>(0xFFFFFF); }
  float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
  Vector2 InsideUnitCircle() {
    float r = std::sqrt(Value());
    float a = Value() * 2.0f * Mathf::PI;
    return {r * std::cos(a), r * std::sin(a)};
  }
  Vector3 OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Value() * 2.0f * Mathf::PI;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
  }
  Vector3 InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

 private:
  uint32_t _state = 1;
};

}  // namespace rubble
