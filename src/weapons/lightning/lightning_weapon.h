#pragma once
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

// The lightning on the weapon strip: it strikes the scene's Lightning at the
// tapped ground point (the side views strike on the plane z = 0; the 3D city
// where the pointer ray meets something, or nowhere on a miss) and goes back
// to the pool at once.
class LightningWeapon : public FireWeaponBase {
 public:
  void Initialise() override {}
  void FireWeapon(InputProcess* inputProcess) override;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;
};

}  // namespace rubble
