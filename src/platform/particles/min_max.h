#pragma once
#include "platform/math/color.h"
#include "platform/particles/particle_random.h"

namespace rubble {

// A particle start value: a constant, or a fresh random pick between two
// values for every particle.
struct MinMaxFloat {
  float min = 0;
  float max = 0;
  bool randomBetweenTwo = false;

  constexpr MinMaxFloat() = default;
  constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
  constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi), randomBetweenTwo(true) {}

  float Evaluate(ParticleRandom& rng) const { return randomBetweenTwo ? rng.Range(min, max) : min; }
  float Max() const { return randomBetweenTwo && max > min ? max : min; }
};

// The colour counterpart: a constant, or a per-particle blend between two colours.
struct MinMaxColor {
  Color min = Color::White();
  Color max = Color::White();
  bool randomBetweenTwo = false;

  constexpr MinMaxColor() = default;
  constexpr MinMaxColor(Color constant) : min(constant), max(constant) {}
  constexpr MinMaxColor(Color lo, Color hi) : min(lo), max(hi), randomBetweenTwo(true) {}

  Color Evaluate(ParticleRandom& rng) const {
    return randomBetweenTwo ? Color::Lerp(min, max, rng.Value()) : min;
  }
};

}  // namespace rubble
