#pragma once
#include <memory>
#include <vector>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class AudioClip;
class Collider;
class GfxEffect;

// What the black hole and the antimatter explosion share: each sits where
// the player tapped for `_length` seconds and ten times a second searches a
// sphere of `EffectRadius` around itself. Storey blocks shatter when the
// strength over their distance exceeds 1; every other body is accelerated
// towards the centre unless the weapon's own near test takes it first.
class GravityWell : public FireWeaponBase {
 public:
  float EffectRadius = 0;
  float Force = 0;
  float _effectRadius = 3;
  LayerMask _effectLayerMask;
  float _force = 10;
  float _length = 5;
  std::shared_ptr<const AudioClip> _sound;
  Ref<GfxEffect> _destroyEffect;
  Ref<InputProcess> _inputProcess;
  float _currentLength = 0;
  float _countToApplyForce = 0.1f;
  float _currentCount = 0;
  Vector3 _originalPos;
  // The visible vortex; each weapon scales it with its own state.
  Ref<Transform> _vortex;

  GravityWell() { _fireCoolDownTime = 4; }
  float DefaultEffectRadius() const { return _effectRadius; }
  float DefaultForce() const { return _force; }

  void Initialise() override;
  void FireWeapon(InputProcess* inputProcess) override;
  void FixedUpdate() override;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

  // Copies the saved record into the values in effect (or the authored
  // defaults when it cannot be read).
  virtual void ApplySettings() = 0;
  // The weapon's own part of a physics step, before the shared count-down.
  virtual void OwnStep(float dt) = 0;
  // Takes a collider at distance d from the centre; true when it is done with
  // it and the pull must skip it.
  virtual bool NearTest(Collider* c, float d) = 0;

  // The camera of the input handler that fired the weapon.
  Transform* CameraTransform() const;
  void RestoreCamera();
  void ScaleVortex(float scale);

 private:
  void FindBlocks();
  std::vector<Collider*> _found;
};

}  // namespace rubble
