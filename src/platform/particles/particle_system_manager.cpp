#include "platform/particles/particle_system_manager.h"

#include "platform/application/engine.h"
#include "platform/application/worker_pool.h"
#include "platform/particles/particle_render_pass.h"
#include "platform/particles/particle_system.h"
#include "platform/physics.h"
#include "platform/render/render_system.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace rubble {
namespace {

// Calls OnParticleCollision(arg) on the enabled behaviours of `target`. The
// component list is re-read every turn: a callback may add components.
void SendParticleCollision(SceneObject* target, SceneObject* arg) {
  for (size_t i = 0; i < target->components().size(); ++i) {
    auto* b = ComponentCast<Behaviour>(target->components()[i].get());
    if (b && b->IsActiveAndEnabled()) b->OnParticleCollision(arg);
  }
}

}  // namespace

ParticleSystemManager::ParticleSystemManager()
    : _pass(std::make_unique<ParticleRenderPass>(*this)) {
  _systems.reserve(256);
  RenderSystem::AddPass(_pass.get());
}

ParticleSystemManager::~ParticleSystemManager() {
  RenderSystem::RemovePass(_pass.get());
  for (ParticleSystem* ps : _systems)
    if (ps) {
      ps->_manager = nullptr;
      ps->_managerSlot = -1;
    }
}

void ParticleSystemManager::Register(ParticleSystem* ps) {
  if (ps->_managerSlot >= 0) return;
  ps->_managerSlot = static_cast<int>(_systems.size());
  _systems.push_back(ps);
}

void ParticleSystemManager::Unregister(ParticleSystem* ps) {
  if (ps->_managerSlot < 0) return;
  // Leave a hole: unregistering may happen while hits are being delivered.
  _systems[static_cast<size_t>(ps->_managerSlot)] = nullptr;
  ps->_managerSlot = -1;
  _holes = true;
}

void ParticleSystemManager::Compact() {
  if (!_holes) return;
  size_t w = 0;
  for (ParticleSystem* ps : _systems)
    if (ps) {
      ps->_managerSlot = static_cast<int>(w);
      _systems[w++] = ps;
    }
  _systems.resize(w);
  _holes = false;
}

void ParticleSystemManager::AfterUpdate() {
  Compact();
  float dt = Time::deltaTime();
  Vector3 gravity = WorldGravity();
  MoveParticles(dt, gravity);
  TrimToCap();
  _liveParticles = 0;
  for (ParticleSystem* ps : _systems) _liveParticles += ps->particleCount();
  if (Engine::HasCurrent()) Engine::Current().mutableStats().particles = _liveParticles;
  DeliverHits();
}

// Each system's particles move on their own, so the worker threads share
// that out; a system whose particles collide with layers the workers may not
// cast against moves on the main thread afterwards. Emitting stays on the
// main thread: it is cheap, and it reads the emitter's place in the scene.
void ParticleSystemManager::MoveParticles(float dt, const Vector3& gravity) {
  _stepping.clear();
  _onWorkers.clear();
  _onMain.clear();
  bool colliding = false;
  for (ParticleSystem* ps : _systems)
    if (ps->BeginStep(dt)) {
      _stepping.push_back(ps);
      colliding = colliding || (ps->_count > 0 && ps->collision.enabled);
    }
  if (colliding) Physics::OpenWorkerRays();
  for (ParticleSystem* ps : _stepping) {
    if (ps->_count == 0) continue;
    bool onMain = ps->collision.enabled && !Physics::WorkerRaysReach(ps->collision.collidesWith);
    (onMain ? _onMain : _onWorkers).push_back(ps);
  }
  WorkerPool::Shared().ParallelFor(_onWorkers.size(), 1, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) _onWorkers[i]->UpdateParticles(dt, gravity, true);
  });
  if (colliding) Physics::CloseWorkerRays();
  for (ParticleSystem* ps : _onMain) ps->UpdateParticles(dt, gravity, false);
  for (ParticleSystem* ps : _stepping) ps->EndStep(dt);
}

void ParticleSystemManager::TrimToCap() {
  size_t total = 0;
  for (ParticleSystem* ps : _systems) total += ps->_count;
  size_t cap = static_cast<size_t>(_maxLiveParticles);
  if (total <= cap) return;
  // Each system's particles are in birth order, so the oldest anywhere is
  // the oldest of one system's front: merge the fronts until enough are marked.
  for (size_t excess = total - cap; excess > 0; --excess) {
    ParticleSystem* oldest = nullptr;
    for (ParticleSystem* ps : _systems) {
      if (ps->_dropCursor >= ps->_count) continue;
      if (!oldest ||
          ps->_particles[ps->_dropCursor].serial < oldest->_particles[oldest->_dropCursor].serial)
        oldest = ps;
    }
    ++oldest->_dropCursor;
  }
  for (ParticleSystem* ps : _systems) {
    if (ps->_dropCursor > 0) ps->DropOldest(ps->_dropCursor);
    ps->_dropCursor = 0;
  }
}

void ParticleSystemManager::DeliverHits() {
  // By index, re-reading the size: callbacks may start or stop effects.
  for (size_t i = 0; i < _systems.size(); ++i) {
    ParticleSystem* ps = _systems[i];
    if (!ps || !ps->collision.enabled || !ps->collision.sendCollisionMessages) continue;
    SceneObject* effect = ps->sceneObject();
    for (size_t e = 0; e < ps->_events.size(); ++e) {
      SceneObject* hit = ps->_events[e].otherObject.Get();
      if (!hit) continue;
      bool seen = false;  // one message per object and frame, however many particles hit it
      for (size_t k = 0; k < e && !seen; ++k) seen = ps->_events[k].otherObject.Get() == hit;
      if (seen) continue;
      SendParticleCollision(hit, effect);
      SendParticleCollision(effect, hit);
      if (_systems[i] != ps) break;  // the effect itself was switched off
    }
  }
}

}  // namespace rubble
