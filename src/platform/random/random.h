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
  // The next scene load reseeds with the values the running scene drew, in
  // the same order, so it builds the same city again (a rebuild); then the
  // clock (or the forced seed) takes over again.
  static void ReplaySeedsOnNextLoad();

  // The generator's whole state, to draw without disturbing the sequence.
  struct State {
    uint32_t words[4];
  };
  static State Save();
  static void Restore(const State& state);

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
