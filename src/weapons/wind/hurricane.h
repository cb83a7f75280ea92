#pragma once
#include <memory>
#include <vector>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class AudioClip;
class Collider;
class GfxEffect;
class ParticleSystem;

// A storm standing at (0, 16, 0), above the street of the side views. After
// its first second it blows a gust every 0.2 s until its time is up: a small
// sphere at a random x along the street in which every body is accelerated
// along +x, whatever its mass. It shatters nothing itself; what it knocks
// over may. Then its storm stops and it goes back to the pool.
class Hurricane : public FireWeaponBase {
 public:
  float Force = 0;
  float _effectRadius = 3;
  LayerMask _effectLayerMask;
  float _force = 10;
  float _length = 5;
  std::shared_ptr<const AudioClip> _sound;
  Ref<ParticleSystem> _particles;
  float _playTime = 0;
  float _blowDelay = 0.2f;
  float _currentDelay = 0;
  std::vector<Collider*> _colliders;
  Vector3 _attackPoint;
  // A streak of dust where each gust blows; may be absent.
  Ref<GfxEffect> _gustPsPrefab;

  static constexpr int kMaxColliders = 250;

  Hurricane();
  float DefaultForce() const { return _force; }
  // Registers how the "Hurricane" record gets its default.
  static void RegisterDefaults();

  void Initialise() override;
  void FireWeapon(InputProcess* inputProcess) override;
  void FixedUpdate() override;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  void FindBlocks();
  void Addforce(Collider* collider);
  bool _ending = false;  // stopped and on its way back to the pool
};

}  // namespace rubble
