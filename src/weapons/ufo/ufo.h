#pragma once
#include <memory>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class AudioClip;
class UFOBlast;
class UfoDestroyed;

// A flying saucer fired above the tapped point. Its body glides from the
// start marker down to the fire marker, keeping its own x, hovers for a
// second, lets one energy blast fall half-way through, then speeds off to
// the end marker and returns to the pool. A hit on its ship collider brings
// it down at once (UFOBlasted).
class UFO : public FireWeaponBase {
 public:
  Ref<Transform> _ufoMesh;
  Ref<Transform> _startPos;
  Ref<Transform> _firePos;
  Ref<Transform> _endPos;
  Ref<Transform> _leftSpinner;
  Ref<Transform> _rightSpinner;
  Ref<rubble::UFOBlast> _ufoBlast;
  std::shared_ptr<const AudioClip> _sound;
  std::shared_ptr<const AudioClip> _shootSound;
  Ref<UfoDestroyed> _ufoDestroyedVisualEffect;
  const Template* _ufoDestroyedDebrisEffect = nullptr;
  std::shared_ptr<const AudioClip> _ufoDestroyedSoundEffect;
  bool _fired = false;
  float _shootTimer = 1;
  float _shootTimerMax = 0;
  float _moveSpeed = 0;
  float _originalShootTimer = 0;
  Quaternion _originalLeftSpinnerRotation;
  Quaternion _originalRightSpinnerRotation;
  float _spin1 = 0;
  float _spin2 = 0;

  rubble::UFOBlast* UFOBlast() const { return _ufoBlast.Get(); }

  // Registers how the UFO's record gets its defaults (from its blast).
  static void RegisterDefaults();

  void Awake() override;
  void Initialise() override;
  void FireWeapon(InputProcess* inputProcess) override;
  void FixedUpdate() override;
  // Brings the saucer down at `pos`; a recycled UFO ignores further hits.
  void UFOBlasted(const Vector3& pos);

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  void Fire();
};

}  // namespace rubble
