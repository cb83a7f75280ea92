#pragma once
#include <cstdint>
#include <optional>

#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace rubble {

class Random {
 public:
  static void InitState(uint32_t seed);
  static void ReseedFromClock();
  // With a value, ReseedFromClock stops reading the clock: the k-th reseed
  // after ForceSeed uses a value made from the seed and k, so a run repeats.
  static void ForceSeed(std::optional<uint32_t> seed);
  static std::optional<uint32_t> ForcedSeed();

  static float value();                                  // [0, 1]
  static int Range(int minInclusive, int maxExclusive);  // min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Quaternion rotation();

 private:
  static uint32_t Next();
};

}  // namespace rubble
