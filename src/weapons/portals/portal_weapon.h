#pragma once
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

// Places the next portal of the pair where the player taps (on the play
// plane in the side view, where the tap meets the city in 3D), and goes back
// to the pool in the same call.
class PortalWeapon : public FireWeaponBase {
 public:
  void Initialise() override {}
  void FireWeapon(InputProcess* inputProcess) override;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;
};

}  // namespace rubble
