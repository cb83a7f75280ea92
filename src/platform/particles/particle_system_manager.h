#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "platform/application/engine_system.h"
#include "platform/math/vector3.h"

namespace rubble {

class ParticleRenderPass;
class ParticleSystem;
class SceneObject;
struct ParticleCollisionEvent;

// Simulates every active particle system once per frame, after the
// behaviours' Update (so effects started this frame move at once): ages and
// moves particles, emits, collides them with the world. Then it trims the
// live total to the global cap by removing the oldest particles anywhere,
// delivers this frame's particle hits to behaviours (OnParticleCollision on
// the hit object with the effect's object, and on the effect's object with
// the hit object) and records the live count in the frame stats. Its
// render pass draws them whenever a renderer with a window runs.
class ParticleSystemManager final : public EngineSystem {
 public:
  static constexpr int kDefaultMaxLiveParticles = 20000;
  static constexpr size_t kDefaultParticlesPerSlice = 512;

  ParticleSystemManager();
  ~ParticleSystemManager() override;

  void AfterUpdate() override;

  int maxLiveParticles() const { return _maxLiveParticles; }
  void SetMaxLiveParticles(int cap) { _maxLiveParticles = cap < 0 ? 0 : cap; }
  // A system with more live particles than this moves in ranges of this many,
  // side by side on the worker threads (the results are the same either way).
  size_t particlesPerSlice() const { return _particlesPerSlice; }
  void SetParticlesPerSlice(size_t n) { _particlesPerSlice = n < 1 ? 1 : n; }
  // Live particles after the last step.
  int liveParticles() const { return _liveParticles; }
  // The active systems (entries may be null until the next step compacts them).
  const std::vector<ParticleSystem*>& systems() const { return _systems; }

 private:
  friend class ParticleSystem;
  void Register(ParticleSystem* ps);
  void Unregister(ParticleSystem* ps);
  void Compact();
  // One range of one system's particles, moved as one task.
  struct Slice {
    ParticleSystem* system = nullptr;
    size_t begin = 0, end = 0;  // the particles it moves
    size_t kept = 0;            // the end of its survivors, packed from `begin`
    size_t first = 0;           // the system's first slice
    size_t count = 1;           // the system's slices
    size_t tally = 0;           // the system's entry in _slicesLeft
  };
  void MoveParticles(float dt, const Vector3& gravity);
  void PlanSlices(ParticleSystem* ps);
  void MoveSlice(size_t i, float dt, const Vector3& gravity);
  // Puts a split system's survivors and hits together in slice order.
  void JoinSlices(const Slice& first);
  void TrimToCap();
  void DeliverHits();
  static Vector3 WorldGravity();

  std::vector<ParticleSystem*> _systems;
  // This frame's systems that step, and those of them whose particles must
  // move on the main thread.
  std::vector<ParticleSystem*> _stepping, _onMain;
  std::vector<Slice> _slices;
  std::vector<ParticleSystem*> _fronts;  // TrimToCap's heap of the systems' oldest particles
  // Per slice of a split system, its hits (kept, with their room, from frame to frame).
  std::vector<std::vector<ParticleCollisionEvent>> _sliceEvents;
  // Per split system, its slices still moving; the last to finish joins them.
  std::unique_ptr<std::atomic<size_t>[]> _slicesLeft;
  size_t _slicesLeftRoom = 0, _splitSystems = 0;
  std::unique_ptr<ParticleRenderPass> _pass;
  bool _holes = false;
  int _maxLiveParticles = kDefaultMaxLiveParticles;
  size_t _particlesPerSlice = kDefaultParticlesPerSlice;
  int _liveParticles = 0;
};

}  // namespace rubble
