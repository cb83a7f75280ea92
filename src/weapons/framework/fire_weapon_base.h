#pragma once
#include "input/selectable_weapon.h"
#include "weapons/framework/weapon_base.h"

namespace rubble {

class InputProcess;

// A weapon in the menu: the firing entry refuses while a UI element is
// selected, starts the shared cooldown, then runs the side-view (orthographic
// camera) or 3D (perspective camera) firing step.
class FireWeaponBase : public WeaponBase, public SelectableWeapon {
 public:
  float _fireCoolDownTime = 4;
  bool _releaseToFire = false;

  void FireWeapon(InputProcess* inputProcess) override;
  float GetFireCoolDownTime() const override { return _fireCoolDownTime; }
  bool GetReleaseToFire() const override { return _releaseToFire; }
  Recyclable* PoolTemplate() override { return this; }
  static bool ReadyToUseWeapon();
  static float ReadyToFireTime() { return _readyToFireTime; }
  static void ResetReadyToFireTime() { _readyToFireTime = 0; }

 protected:
  virtual void _FireWeapon2D(InputProcess* inputProcess) = 0;
  virtual void _FireWeapon3D(InputProcess* inputProcess) = 0;

 private:
  static bool PointerOverUI();
  void SetCoolDown();
  static float _readyToFireTime;
};

}  // namespace rubble
