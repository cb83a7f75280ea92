#pragma once
#include "platform/scene.h"

namespace rubble {

// Turns its object about a local axis at a steady rate every frame: the
// swirl of a vortex, a saucer's lights, a beam's emitter.
class Spin : public Behaviour {
 public:
  Vector3 _axis{0, 0, 1};
  float _degreesPerSecond = 90;

  void Update() override;
};

}  // namespace rubble
