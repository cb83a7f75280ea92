#pragma once
#include <memory>
#include <vector>

#include "weapons/framework/ammo_weapon_base.h"

namespace rubble {

class AudioClip;
class LineRenderer;
class ParticleSystem;

// The scene's particle beam: an emitter at a fixed height that, while the
// player holds it, follows the pointer across the city and after a short
// warm-up strikes every frame. The nearest surface under it (five downward
// rays) takes the hit: blocks there shatter, bodies are knocked away from the
// emitter and a few of them disintegrate.
class ParticleBeam : public AmmoWeaponBase {
 public:
  float BlastForce = 6;
  float HitDelay = 0.2f;
  Ref<ParticleSystem> _particleBeam;
  std::shared_ptr<const AudioClip> _audio;
  float _hitDelayLeft = 0;
  float _blastForce = 6;
  float _hitDelay = 0.2f;
  // The bright core drawn from the emitter down to what it strikes, and the
  // sparks thrown up there.
  Ref<LineRenderer> _core;
  Ref<ParticleSystem> _impact;

  static ParticleBeam* Instance() { return _instance.Get(); }
  float DefaultBlastForce() const { return _blastForce; }
  float DefaultHitDelay() const { return _hitDelay; }

  // Registers the beam's default record and its hold on the pointer.
  static void RegisterDefaults();

  void Awake() override;
  void Initialise() override {}
  void Activate(float posX, float posZ);
  void Deactivate();
  void PositionBeam(const Vector3& pos);
  bool IsActive() const;

 private:
  void FireBeam();
  // Where a ray straight down from the emitter first meets something.
  Vector3 GroundUnder(const Vector3& from) const;
  void ShowCore(const Vector3& to);
  std::vector<class Collider*> _hits;
  static Ref<ParticleBeam> _instance;
};

}  // namespace rubble
