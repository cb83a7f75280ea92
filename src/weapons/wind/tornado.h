#pragma once
#include <memory>
#include <vector>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class AudioClip;
class Collider;
class GfxEffect;
class Material;
class ParticleSystem;
class Renderer;

// A funnel standing on the line z = 0 at the tapped x. It fades in, its base
// wanders along x with the upper joints trailing behind it, and ten times a
// second it grabs what is near one of its joints: storeys close to its base
// shatter, bodies right at the base are destroyed, everything else is flung
// towards a point above a joint with a random sideways kick. When its time
// is up it fades out, stops its dust and goes back to the pool.
class Tornado : public FireWeaponBase {
 public:
  std::vector<Ref<Transform>> _joints;  // base first; at least five
  Ref<Renderer> _rend;
  float _length = 5;
  std::shared_ptr<const AudioClip> _sound;
  Material* _mat = nullptr;  // _rend's own material; its "_Opacity" fades the funnel
  Vector3 _setPos;
  std::vector<Collider*> _colliders;
  std::vector<Ref<ParticleSystem>> _particleSystems;
  float _currentLength = 0;
  float _effectRadius = 3;
  LayerMask _effectLayerMask;
  float _force = 10;
  float _destroyDistance = 0.25f;
  Ref<GfxEffect> _destroyEffect;
  float _countToApplyForce = 0.1f;
  float _currentCount = 0;

  // Room for everything a grab can find around a joint.
  static constexpr int kMaxColliders = 256;

  Tornado();
  void Awake() override;
  void Initialise() override;
  void Update() override;
  float Opacity() const;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  void SetTornadoPosition(const Vector3& newPos);
  void MoveAround();
  void FadeInOut();
  void FindBlocks();
  void PlayParticles();
  void StopPlayingParticles();
  void PlaySound();
  bool _ending = false;  // faded out and on its way back to the pool
};

}  // namespace rubble
