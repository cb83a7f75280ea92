#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/particles/particle.h"
#include "platform/particles/particle_collision_event.h"
#include "platform/particles/particle_modules.h"
#include "platform/particles/particle_random.h"
#include "platform/scene/component.h"

namespace rubble {

class ParticleSystemManager;
class SceneObject;

// A particle effect on a scene object. The modules hold its authored
// settings; the operations drive its timeline. The ParticleSystemManager
// simulates every active system once per frame; particles live in an array
// of `main.maxParticles` slots allocated when the system first runs (or when
// the limit changes), kept in birth order.
//
// States: stopped (no emission; particles left over keep moving and fade),
// playing (the timeline runs and emits while `isEmitting`), paused (frozen).
// A one-shot system stops by itself once its cycle is over and its last
// particle has died. Operations with `withChildren` also reach the particle
// systems of the object's active descendants.
class ParticleSystem final : public Component {
 public:
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  ParticleSystem();
  ~ParticleSystem() override;

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleRotationOverLifetimeModule rotationOverLifetime;
  ParticleLimitVelocityModule limitVelocity;
  ParticleCollisionModule collision;
  ParticleRendererModule renderer;

  // Starts (or resumes after a pause) from the current playback time.
  void Play(bool withChildren = true);
  // Ends emission and rewinds the timeline; with StopEmittingAndClear the
  // live particles go too.
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  // Removes every live particle; the timeline is untouched.
  void Clear(bool withChildren = true);
  // Freezes the timeline and the particles until the next Play.
  void Pause(bool withChildren = true);
  // Emits `count` particles at once, whatever the state.
  void Emit(int count);

  // Playback time within the current cycle, seconds.
  float time() const { return _time; }
  // Moves the playback time; 0 restarts the timeline: start delay, bursts and
  // (for a one-shot that had finished its cycle) emission.
  void SetTime(float seconds);

  bool isPlaying() const { return _state == State::Playing; }
  bool isPaused() const { return _state == State::Paused; }
  bool isStopped() const { return _state == State::Stopped && _count == 0; }
  bool isEmitting() const { return _state == State::Playing && _emitting; }
  // Playing or still showing particles (with children: any of them).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(_count); }
  std::span<const Particle> particles() const { return {_particles.data(), _count}; }

  // Maps the particles' simulation space to world space.
  Matrix4x4 SimulationToWorld() const;

  // Copies this frame's hits on `other` (the object of the hit collider)
  // into `out` and returns how many there are.
  int GetCollisionEvents(const SceneObject* other, std::vector<ParticleCollisionEvent>& out) const;
  std::span<const ParticleCollisionEvent> collisionEvents() const { return _events; }

  uint32_t randomSeed() const { return _seed; }
  // Restarts the particle random stream (for repeatable effects and tests).
  void SetRandomSeed(uint32_t seed);

 protected:
  void OnComponentEnable() override;
  void OnComponentDisable() override;
  void OnComponentDestroy() override;

 private:
  friend class ParticleSystemManager;
  enum class State { Stopped, Playing, Paused };

  // Manager side: a step of dt seconds is BeginStep (false: nothing to do
  // this step), MoveRange over the live particles (in one range or in
  // several, side by side), then EndStep, which emits, and ClaimSerials.
  // Between BeginStep and ClaimSerials the system touches only its own
  // particles and events, so MoveRange and EndStep may run on a worker.
  bool BeginStep(float dt);
  void EndStep(float dt);
  // Gives the particles born since the last claim their birth numbers among
  // every system's, in their order of birth. Births draw numbers of the
  // system's own until then, so systems may emit side by side and claim in
  // a fixed order afterwards.
  void ClaimSerials();
  // Removes the `n` oldest particles.
  void DropOldest(size_t n);

  void EnsureCapacity();
  void ResetTimeline(float t);
  void CaptureEmitter();
  void AdvanceTimeline(float dt);
  void EmitOverDistance(float dt);
  // Bursts due in [from, to) of the timeline; `after` seconds of the step
  // follow `to`, `dt` is the whole step.
  void FireBursts(float from, float to, float after, float dt);
  // Births `n` particles that are `preAge` seconds old at the end of the step;
  // `pathFraction` places their origin along the emitter's move this step.
  void Spawn(int n, float preAge, float pathFraction);
  void SampleShape(Vector3& offset, Vector3& direction);
  // Ages and moves the particles in [begin, end), packing the survivors from
  // `begin` on in their order; returns the end of the survivors. Hits go to
  // `events` (at most the collision module's limit). With `onWorker` it
  // casts through the workers' rays.
  size_t MoveRange(size_t begin, size_t end, float dt, const Vector3& worldGravity, bool onWorker,
                   std::vector<ParticleCollisionEvent>& events);
  // Casts the particle's move from `from` against the world, recording a hit
  // in `events`; true when it died.
  bool Collide(Particle& p, const Vector3& from, bool onWorker,
               std::vector<ParticleCollisionEvent>& events);
  void RefreshLook(Particle& p) const;
  Vector3 ToWorldPoint(const Vector3& p) const;
  Vector3 ToWorldVector(const Vector3& v) const;
  Vector3 ToSimPoint(const Vector3& p) const;
  Vector3 ToSimVector(const Vector3& v) const;

  ParticleSystemManager* _manager = nullptr;
  int _managerSlot = -1;
  size_t _dropCursor = 0;            // the manager's tally while it trims to the global cap
  std::vector<Particle> _particles;  // fixed size; the first `_count` are live
  size_t _count = 0;
  // Births since the last ClaimSerials: how many birth numbers they drew (the
  // ones that died at once too) and where the first of them lies.
  uint64_t _serialsDrawn = 0;
  size_t _unclaimedFrom = 0;
  std::vector<ParticleCollisionEvent> _events;
  std::vector<int> _burstCyclesDone;  // per burst, cycles fired in this cycle

  State _state = State::Stopped;
  bool _emitting = false;
  float _time = 0;
  float _delayLeft = 0;
  float _rateAccumulator = 0;
  float _distanceAccumulator = 0;
  // The emitter's world pose at this step and its position at the last one,
  // for spreading a frame's births along the emitter's path.
  Vector3 _origin;
  Quaternion _rotation;
  Vector3 _scale{1, 1, 1};
  Vector3 _previousOrigin;
  bool _hasPreviousOrigin = false;
  ParticleRandom _rng;
  uint32_t _seed = 0;
};

}  // namespace rubble
