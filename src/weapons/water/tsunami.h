#pragma once
#include <memory>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class AudioClip;

// A one-shot trigger: firing starts a wave on the scene's water surface and
// the weapon goes straight back to the pool. It skips the shared firing step
// (no interface check, no shared cooldown, no aiming): the wave always comes
// from the same side. The menu's own cooldown still applies.
class Tsunami : public FireWeaponBase {
 public:
  std::shared_ptr<const AudioClip> _sound;

  void Initialise() override {}
  void FireWeapon(InputProcess* inputProcess) override;

 protected:
  void _FireWeapon2D(InputProcess*) override {}
  void _FireWeapon3D(InputProcess*) override {}
};

}  // namespace rubble
