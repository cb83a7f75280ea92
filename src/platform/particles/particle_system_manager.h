#pragma once
#include <memory>
#include <vector>

#include "platform/application/engine_system.h"
#include "platform/math/vector3.h"

namespace rubble {

class ParticleRenderPass;
class ParticleSystem;
class SceneObject;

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

  ParticleSystemManager();
  ~ParticleSystemManager() override;

  void AfterUpdate() override;

  int maxLiveParticles() const { return _maxLiveParticles; }
  void SetMaxLiveParticles(int cap) { _maxLiveParticles = cap < 0 ? 0 : cap; }
  // Live particles after the last step.
  int liveParticles() const { return _liveParticles; }
  // The active systems (entries may be null until the next step compacts them).
  const std::vector<ParticleSystem*>& systems() const { return _systems; }

 private:
  friend class ParticleSystem;
  void Register(ParticleSystem* ps);
  void Unregister(ParticleSystem* ps);
  void Compact();
  void MoveParticles(float dt, const Vector3& gravity);
  void TrimToCap();
  void DeliverHits();
  static Vector3 WorldGravity();

  std::vector<ParticleSystem*> _systems;
  // This frame's systems that step, and those of them with particles to move.
  std::vector<ParticleSystem*> _stepping, _onWorkers, _onMain;
  std::unique_ptr<ParticleRenderPass> _pass;
  bool _holes = false;
  int _maxLiveParticles = kDefaultMaxLiveParticles;
  int _liveParticles = 0;
};

}  // namespace rubble
