#pragma once
#include <memory>
#include <vector>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

struct RaycastHit;

class ParticleSystem;

// Every projectile launched from the sky onto a target: bomb, nuke, meteor,
// missile. It flies the flatter ballistic arc that reaches the target at its
// launch speed and explodes on its first qualifying contact. The template's
// name picks the saved settings record.
class Bomb : public FireWeaponBase {
 public:
  float ProjectileSpeed = 0;
  float _projectileSpeed = 80;
  bool _changeSky = false;
  bool _fallDirectY = false;
  float _shakeAmount = 1;
  bool _meteor = false;
  Ref<Transform> _trail;
  // Played as the bomb sets off, when the template has one (the missile's roar).
  std::shared_ptr<const AudioClip> _launch;
  Vector3 _targetPosition;
  bool _alive = true;
  // The target lies on a surface (the tap or aim found one, facing along
  // _targetNormal): the bomb bursts on reaching it, even if it only grazes
  // the surface there, as long as that surface is still there.
  bool _targetOnSurface = false;
  Vector3 _targetNormal;
  Ref<Collider> _targetSurface;
  std::vector<Ref<ParticleSystem>> _particleSystems;
  Ref<Transform> _originalTrailParent;  // kept for every bomb with a trail

  float DefaultProjectileSpeed() const { return _projectileSpeed; }

  // Registers how the "Bomb", "Nuke" and "Meteor" records get their defaults.
  static void RegisterDefaults();

  void Awake() override;
  void Initialise() override;
  void FireWeapon(InputProcess* inputProcess) override;
  void OnCollisionEnter(const Collision& collision) override;
  void FixedUpdate() override;

  // The launch velocity of speed `ProjectileSpeed` from `start` to `target`
  // under gravity `g` on the flatter arc. Out of reach: the arc that gets
  // closest (the longest throw towards the target).
  static Vector3 GetVelocityToTarget(const Vector3& target, const Vector3& start, float speed,
                                     const Vector3& g);

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  void ApplySettings();
  void FireProjectile();
  float Radius() const;
  void AimAtSurface(const RaycastHit& hit);
  // Where the bomb's centre is sent: the target, or its radius off a target surface.
  Vector3 AimPoint() const;
  // The burst: on `other`, at the contact point when there is one.
  void Explode(SceneObject* other, const Vector3* contact);
  void PlayParticleEffects();
};

}  // namespace rubble
