#pragma once
#include <functional>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

// The gravity beam as the player fires it (side views only): switches the
// scene's beam on at the pointer and drags it along every frame until the
// pointer is pressed or released again.
class GravityWeapon : public FireWeaponBase {
 public:
  std::function<void()> _updateGravityBeam;

  void Initialise() override;
  void Update() override;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess*) override {}  // only with the orthographic camera

 private:
  int _firedFrame = -1;
};

}  // namespace rubble
