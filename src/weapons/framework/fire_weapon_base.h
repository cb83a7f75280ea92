#pragma once
#include "weapons/framework/weapon_base.h"

namespace rubble {

class InputProcess;

// A weapon in the menu: the firing entry refuses while a UI element is
// selected, starts the shared cooldown, then runs the side-view (orthographic
// camera) or 3D (perspective camera) firing step.
class FireWeaponBase : public WeaponBase {
 public:
  float _fireCoolDownTime = 4;
  bool _releaseToFire = false;

  virtual void FireWeapon(InputProcess* inputProcess);
  float GetFireCoolDownTime() const { return _fireCoolDownTime; }
  bool GetReleaseToFire() const { return _releaseToFire; }
  static bool ReadyToUseWeapon();
  static float ReadyToFireTime() { return _readyToFireTime; }

 protected:
  virtual void _FireWeapon2D(InputProcess* inputProcess) = 0;
  virtual void _FireWeapon3D(InputProcess* inputProcess) = 0;

 private:
  static bool PointerOverUI();
  void SetCoolDown();
  static float _readyToFireTime;
};

// A weapon sub-object that is not fired directly (beams, the UFO's blast).
class AmmoWeaponBase : public WeaponBase {};

}  // namespace rubble
