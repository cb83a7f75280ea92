#pragma once
#include <functional>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

// The particle beam as the player fires it: switches the scene's beam on
// under the pointer and steers it every frame until the pointer is pressed or
// released again.
class ParticleBeamWeapon : public FireWeaponBase {
 public:
  std::function<void()> _updateParticleBeam;

  void Initialise() override;
  void Update() override;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  int _firedFrame = -1;
};

}  // namespace rubble
