#pragma once
#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace rubble {

// One live particle, in its system's simulation space. `color` and `size`
// are the current values after the over-lifetime modules.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  float size = 1;
  float rotation = 0;         // degrees
  float angularVelocity = 0;  // degrees per second
  Color startColor;
  Color color;
  uint64_t serial = 0;  // birth order across every system: lower is older
};

}  // namespace rubble
