#pragma once
#include "weapons/framework/ammo_weapon_base.h"

namespace rubble {

// The UFO's energy blast: it falls straight down at 25 units a second and
// explodes on its first contact with the blast model, its effect and a
// shake of the camera.
class UFOBlast : public AmmoWeaponBase {
 public:
  float _shakeAmount = 0.3f;
  bool _alive = true;

  void Initialise() override { _alive = true; }
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace rubble
