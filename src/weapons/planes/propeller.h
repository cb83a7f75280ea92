#pragma once
#include "platform/scene.h"

namespace rubble {

// Spins its object about its own forward (z) axis, like a propeller.
class Propeller : public Behaviour {
 public:
  float _degreesPerSecond = 2400;
  void Update() override;
};

}  // namespace rubble
