#pragma once
#include "platform/scene.h"

namespace rubble {

// Spins its object about its own forward (z) axis: propellers, portal rings.
class Spinner : public Behaviour {
 public:
  float _degreesPerSecond = 90;
  void Update() override;
};

}  // namespace rubble
