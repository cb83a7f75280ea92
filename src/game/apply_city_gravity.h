#pragma once
#include "platform/scene.h"

namespace rubble {

// Sets the city's gravity on the scene's first frame: after the gravity
// choice's default and once the city controller has read the city (every
// Start runs before the first Update). Then switches itself off.
class ApplyCityGravity : public Behaviour {
 public:
  void Update() override;
};

}  // namespace rubble
