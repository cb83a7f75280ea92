#pragma once
#include "weapons/gravity/gravity_well.h"

namespace rubble {

// A black hole at the tapped point. Its pull and its destroy distance rise
// from 0 to their settings at half-time and fall back to 0, while the camera
// trembles; bodies that come within the destroy distance vanish with an
// effect. At the end the camera is put back where it was.
class BlackHole : public GravityWell {
 public:
  float DestroyDistance = 0;
  float _destroyDistance = 0.25f;
  float _maxForce = 0;
  float _maxDestroyDistance = 0;

  float DefaultDestroyDistance() const { return _destroyDistance; }

  // Registers how the black hole's record gets its defaults.
  static void RegisterDefaults();

 protected:
  void ApplySettings() override;
  void OwnStep(float dt) override;
  bool NearTest(Collider* c, float d) override;
};

}  // namespace rubble
