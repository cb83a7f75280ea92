#pragma once
#include <memory>

#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class AudioClip;
class Fireball;
class ParticleSystem;
class Renderer;

enum class VolcanoState : int { Rise = 0, Flow = 1, Fire = 2, Sink = 3 };

// A volcano that grows out of the ground (in the side view behind the city
// at the tapped x), lets lava run down its flank, throws its fireballs onto
// the city, waits and sinks back until no camera sees it.
class Volcano : public FireWeaponBase {
 public:
  int BallsToFire = 0;
  Ref<ParticleSystem> _fireballSystem;
  int _ballsToFire = 3;
  Ref<Transform> _volcanoMesh;
  float _yScale = 1.4f;
  float _flowEnd = -15;
  float _fireBallTimer = 0.5f;
  Ref<Fireball> _fireBall;
  std::shared_ptr<const AudioClip> _rise;
  std::shared_ptr<const AudioClip> _fire;
  Ref<Renderer> _rend;
  VolcanoState _state = VolcanoState::Rise;
  float _flowTimer = 2;
  float _waitToSink = 3;
  float _fireBallTimerVar = 0;
  int _ballsFireCurrent = 0;
  // Where the lava line starts each eruption: the crater's height in the
  // body's own units (the material's "_FlowPos" y).
  float _flowStart = 0;

  int DefaultBallsToFire() const { return _ballsToFire; }

  // Registers how the volcano's record gets its defaults.
  static void RegisterDefaults();

  void Awake() override;
  void Initialise() override;
  void FireWeapon(InputProcess* inputProcess) override;
  void FixedUpdate() override;

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  void CheckState();
  void Rise(float t);
  void Flow(float t);
  void Fire(float t);
  void Sink(float t);
};

}  // namespace rubble
