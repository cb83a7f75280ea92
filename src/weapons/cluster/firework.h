#pragma once
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

// A rocket that rises straight up under the tapped point and bursts at a
// random height: a red flash in the sky, its effect and sound and, with a
// force set, a blast. The saved record sets the force and the radius.
class Firework : public FireWeaponBase {
 public:
  float _explodePoint = 0;
  float _launchHeight = 10;
  float _riseSpeed = 12;
  // Side view: the rocket rises this far in front of the play plane, so the
  // buildings do not hide it; its blast still reaches their fronts.
  float _launchZ = 0;
  std::shared_ptr<const AudioClip> _launchSound;

  // Registers how the "Firework" record gets its defaults.
  static void RegisterDefaults();

  void Awake() override;
  void Initialise() override;
  void FireWeapon(InputProcess* inputProcess) override;
  void Update() override;
  bool Flying() const { return _flying; }

 protected:
  void _FireWeapon2D(InputProcess*) override {}
  void _FireWeapon3D(InputProcess*) override {}

 private:
  void Explode();
  bool _flying = false;
};

}  // namespace rubble
