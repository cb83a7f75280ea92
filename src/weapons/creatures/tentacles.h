#pragma once
#include <memory>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class AudioClip;

// Tentacles that reach down out of a rift in the sky over the tapped point,
// turning slowly while they lash the city below, hold for a moment, then
// draw back up, faster and faster, to where they came from and go back to
// the pool. The camera shakes all the while. Their clips make them writhe;
// the city breaks where they strike it.
class Tentacles : public FireWeaponBase {
 public:
  std::shared_ptr<const AudioClip> _sound;
  Vector3 _startPos;
  Vector3 _targetPos;
  float _wait = 2.5f;
  float _transition = 0;
  Ref<SceneObject> _effect;

  void Initialise() override;
  void FireWeapon(InputProcess* inputProcess) override;
  void Update() override;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  bool _fired = false;
};

}  // namespace rubble
