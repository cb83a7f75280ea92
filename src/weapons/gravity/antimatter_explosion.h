#pragma once
#include "weapons/gravity/gravity_well.h"

namespace rubble {

// An antimatter charge at the tapped point. It pulls with a constant
// strength and captures what reaches its centre (held there, kinematic);
// at the end everything within twice its radius is let go and blown
// outwards in the x-y plane, with an effect at the centre.
class AntimatterExplosion : public GravityWell {
 public:
  float SuckedInDistance = 0;
  float _suckedInDistance = 0.25f;

  float DefaultSuckedInDistance() const { return _suckedInDistance; }

  // Registers how the antimatter explosion's record gets its defaults.
  static void RegisterDefaults();

 protected:
  void ApplySettings() override;
  void OwnStep(float dt) override;
  bool NearTest(Collider* c, float d) override;

 private:
  void ExplodeOutPulledInGameObject();
  std::vector<Collider*> _blown;
};

}  // namespace rubble
