#include "platform/particles/particle_system_manager.h"

#include <algorithm>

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

// Particles move on their own, so the worker threads share them out: each
// system's particles in one task, or a big system's in ranges (slices) side
// by side, the last of them to finish putting the survivors and hits back
// together in order. A system's emitting follows its move in the same task
// (it reads the emitter's pose taken at BeginStep, on this thread); the
// birth numbers are claimed here afterwards, system by system, so they come
// out as when every system stepped in turn. A system whose particles collide
// with layers the workers may not cast against moves on the main thread
// afterwards.
void ParticleSystemManager::MoveParticles(float dt, const Vector3& gravity) {
  _stepping.clear();
  _onMain.clear();
  _slices.clear();
  _splitSystems = 0;
  bool colliding = false;
  for (ParticleSystem* ps : _systems)
    if (ps->BeginStep(dt)) {
      _stepping.push_back(ps);
      colliding = colliding || (ps->_count > 0 && ps->collision.enabled);
    }
  if (colliding) Physics::OpenWorkerRays();
  for (ParticleSystem* ps : _stepping) {
    bool onMain = ps->_count > 0 && ps->collision.enabled &&
                  !Physics::WorkerRaysReach(ps->collision.collidesWith);
    if (onMain)
      _onMain.push_back(ps);
    else
      PlanSlices(ps);
  }
  if (_sliceEvents.size() < _slices.size()) _sliceEvents.resize(_slices.size());
  if (_slicesLeftRoom < _splitSystems) {
    _slicesLeftRoom = std::max(_splitSystems, 2 * _slicesLeftRoom);
    _slicesLeft = std::make_unique<std::atomic<size_t>[]>(_slicesLeftRoom);
  }
  for (size_t i = 0; i < _slices.size(); i += _slices[i].count)
    if (_slices[i].count > 1) _slicesLeft[_slices[i].tally].store(_slices[i].count);
  WorkerPool::Shared().ParallelFor(_slices.size(), 1, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) MoveSlice(i, dt, gravity);
  });
  if (colliding) Physics::CloseWorkerRays();
  for (ParticleSystem* ps : _onMain) {
    ps->_count = ps->MoveRange(0, ps->_count, dt, gravity, false, ps->_events);
    ps->EndStep(dt);
  }
  for (ParticleSystem* ps : _stepping) ps->ClaimSerials();
}

void ParticleSystemManager::PlanSlices(ParticleSystem* ps) {
  const size_t per = _particlesPerSlice;
  const size_t n = std::max<size_t>(1, (ps->_count + per - 1) / per);
  Slice s;
  s.system = ps;
  s.first = _slices.size();
  s.count = n;
  s.tally = n > 1 ? _splitSystems++ : 0;
  for (size_t k = 0; k < n; ++k) {
    s.begin = k * per;
    s.end = std::min(ps->_count, s.begin + per);
    _slices.push_back(s);
  }
}

void ParticleSystemManager::MoveSlice(size_t i, float dt, const Vector3& gravity) {
  Slice& s = _slices[i];
  ParticleSystem* ps = s.system;
  if (s.count == 1) {
    ps->_count = ps->MoveRange(0, ps->_count, dt, gravity, true, ps->_events);
  } else {
    std::vector<ParticleCollisionEvent>& events = _sliceEvents[i];
    events.clear();
    s.kept = ps->MoveRange(s.begin, s.end, dt, gravity, true, events);
    // The last slice done joins them: it sees the others' work through the count.
    if (_slicesLeft[s.tally].fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    JoinSlices(_slices[s.first]);
  }
  ps->EndStep(dt);
}

void ParticleSystemManager::JoinSlices(const Slice& first) {
  ParticleSystem* ps = first.system;
  const size_t cap = static_cast<size_t>(std::max(ps->collision.maxCollisionEvents, 0));
  size_t w = 0;
  ps->_events.clear();
  for (size_t k = first.first; k < first.first + first.count; ++k) {
    const Slice& s = _slices[k];
    if (w != s.begin)
      std::copy(ps->_particles.begin() + static_cast<std::ptrdiff_t>(s.begin),
                ps->_particles.begin() + static_cast<std::ptrdiff_t>(s.kept),
                ps->_particles.begin() + static_cast<std::ptrdiff_t>(w));
    w += s.kept - s.begin;
    // Every slice kept its first hits; the system keeps the first of all.
    for (const ParticleCollisionEvent& e : _sliceEvents[k]) {
      if (ps->_events.size() >= cap) break;
      ps->_events.push_back(e);
    }
  }
  ps->_count = w;
}

void ParticleSystemManager::TrimToCap() {
  size_t total = 0;
  for (ParticleSystem* ps : _systems) total += ps->_count;
  size_t cap = static_cast<size_t>(_maxLiveParticles);
  if (total <= cap) return;
  // Each system's particles are in birth order, so the oldest anywhere is
  // the oldest of one system's front: merge the fronts, kept in a heap with
  // the oldest on top, until enough are marked.
  auto front = [](ParticleSystem* ps) { return ps->_particles[ps->_dropCursor].serial; };
  auto newer = [&](ParticleSystem* a, ParticleSystem* b) { return front(a) > front(b); };
  _fronts.clear();
  for (ParticleSystem* ps : _systems)
    if (ps->_count > 0) _fronts.push_back(ps);
  std::make_heap(_fronts.begin(), _fronts.end(), newer);
  for (size_t excess = total - cap; excess > 0; --excess) {
    std::pop_heap(_fronts.begin(), _fronts.end(), newer);
    ParticleSystem* oldest = _fronts.back();
    if (++oldest->_dropCursor < oldest->_count)
      std::push_heap(_fronts.begin(), _fronts.end(), newer);
    else
      _fronts.pop_back();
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
