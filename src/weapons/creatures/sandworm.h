#pragma once
#include <memory>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class Animator;
class AudioClip;
class ParticleSystem;

// A worm that bursts out of the street where the player tapped, arches over
// the city and dives back into the ground. Its clip does all of it, and the
// city breaks where the worm's body strikes it; at the clip's last frame
// (EndAnimation) the worm goes back to the pool.
class Sandworm : public FireWeaponBase {
 public:
  std::shared_ptr<const AudioClip> _sound;
  Ref<ParticleSystem> _particles;
  Ref<Animator> _animator;

  // Registers the method its clip calls.
  static void RegisterMethods();

  void Awake() override;
  void Initialise() override;
  void FireWeapon(InputProcess* inputProcess) override;

  // Clip event at the last frame.
  void EndAnimation();

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;
};

}  // namespace rubble
