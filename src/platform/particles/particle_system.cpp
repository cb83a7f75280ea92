/*
 * Runs one effect's timeline and its array of particles. A step is BeginStep, MoveRange, EndStep,
 * ClaimSerials: the existing particles move first and new ones are born afterwards, with an age
 * that already accounts for their part of the step. Emission by rate, burst, distance or direct
 * call ends in Spawn, which takes its random values from the system's own generator. Live
 * particles fill the first _count slots in birth order, so the oldest can be cut from the front.
 * The public operations mostly change state and counters, and the next step acts on them.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/application/engine.h"
#include "platform/particles/particle_system_manager.h"
#include "platform/random/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace rubble {
namespace {

// Birth numbers across every system, so the global cap can find the oldest.
uint64_t gSerial = 0;

// The systems of `t`'s active descendants, depth first.
template <class F>
void ForEachDescendantSystem(const Transform* t, F& f) {
  for (Transform* child : t->children()) {
    SceneObject* o = child->sceneObject();
    // An inactive object hides its whole subtree, so the walk does not descend below it.
    if (!o->activeInHierarchy()) continue;
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i)
      if (auto* ps = ComponentCast<ParticleSystem>(comps[i].get()); ps && !ps->IsDestroying())
        f(*ps);
    ForEachDescendantSystem(child, f);
  }
}

// Self is deduced so that the const IsAlive and the mutating operations share one walk. The system
// itself is visited first, and the same f is passed down by reference, so whatever it captures
// accumulates over the tree.
template <class Self, class F>
void ForSelfAndChildren(Self& self, bool withChildren, F f) {
  f(self);
  if (withChildren && self.transform()) ForEachDescendantSystem(self.transform(), f);
}

}  // namespace

ParticleSystem::ParticleSystem() : _seed(static_cast<uint32_t>(Random::Range(0, INT_MAX))) {
  _rng.Seed(_seed);
}

ParticleSystem::~ParticleSystem() {
  if (_manager) _manager->Unregister(this);
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
  _seed = seed;
  _rng.Seed(seed);
}

void ParticleSystem::OnComponentEnable() {
  _manager = Engine::HasCurrent() ? Engine::Current().GetSystem<ParticleSystemManager>() : nullptr;
  if (_manager) _manager->Register(this);
  // The object may have moved while disabled. Forgetting the old origin makes the next
  // CaptureEmitter start from the current place, so no births are spread across the gap.
  _hasPreviousOrigin = false;
  // Children are left out because each system has a playOnAwake of its own.
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnComponentDisable() {
  if (_manager) _manager->Unregister(this);
  Stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnComponentDestroy() {
  if (_manager) _manager->Unregister(this);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& ps) {
    // A paused system continues exactly where it was, while a stopped one rebuilds its timeline
    // from _time, which is 0 after Stop unless SetTime has moved it. A system already playing is
    // left alone.
    if (ps._state == State::Paused) {
      ps._state = State::Playing;
    } else if (ps._state == State::Stopped) {
      ps.ResetTimeline(ps._time);
      ps._state = State::Playing;
      ps._hasPreviousOrigin = false;
    }
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForSelfAndChildren(*this, withChildren, [behavior](ParticleSystem& ps) {
    ps._state = State::Stopped;
    ps._emitting = false;
    ps._time = 0;
    if (behavior == StopBehavior::StopEmittingAndClear) ps._count = 0;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& ps) { ps._count = 0; });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(*this, withChildren, [](ParticleSystem& ps) {
    if (ps._state == State::Playing) ps._state = State::Paused;
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  ForSelfAndChildren(*this, withChildren, [&alive](const ParticleSystem& ps) {
    alive = alive || ps._state != State::Stopped || ps._count > 0;
  });
  return alive;
}

void ParticleSystem::SetTime(float seconds) {
  ResetTimeline(seconds);
  // ResetTimeline switches emission on, which a stopped system must not keep.
  if (_state == State::Stopped) _emitting = false;
  // A restart begins a fresh path: a teleport since the last frame leaves no trail.
  if (seconds <= 0) _hasPreviousOrigin = false;
}

void ParticleSystem::ResetTimeline(float t) {
  float duration = std::max(main.duration, 1e-4f);
  _time = Mathf::Clamp(t, 0.0f, duration);
  _rateAccumulator = 0;
  _distanceAccumulator = 0;
  _emitting = true;
  _burstCyclesDone.assign(emission.bursts.size(), 0);
  // Bursts before the new time count as fired.
  for (size_t i = 0; i < emission.bursts.size(); ++i) {
    const ParticleBurst& b = emission.bursts[i];
    int cycles = b.cycles <= 0 ? INT_MAX : b.cycles;
    float interval = std::max(b.interval, 1e-4f);
    // With a burst at 0.5 s, interval 1 and three cycles, a reset to 2 s marks the firings at 0.5
    // and 1.5 as done and leaves 2.5 to come. The comparison is strict, so a burst due exactly at
    // the new time still fires. The floor on the interval guarantees progress when cycles are
    // unlimited.
    int& done = _burstCyclesDone[i];
    while (done < cycles && b.time + static_cast<float>(done) * interval < _time) ++done;
  }
  // The delay belongs to the start of the timeline only; entering it part way skips the delay and
  // draws no random number for it.
  _delayLeft = _time <= 0 ? std::max(0.0f, main.startDelay.Evaluate(_rng)) : 0.0f;
}

// Lowering the limit keeps the leading slots, so the newest particles are the ones lost. Event
// storage is reserved before the move and only ever grows.
void ParticleSystem::EnsureCapacity() {
  size_t want = static_cast<size_t>(std::max(main.maxParticles, 0));
  if (_particles.size() != want) {
    _particles.resize(want);
    _count = std::min(_count, want);
  }
  size_t events = static_cast<size_t>(std::max(collision.maxCollisionEvents, 0));
  if (collision.enabled && _events.capacity() < events) _events.reserve(events);
}

void ParticleSystem::CaptureEmitter() {
  const Transform* t = transform();
  _origin = t->position();
  _rotation = t->rotation();
  _scale = t->lossyScale();
  if (!_hasPreviousOrigin) {
    _previousOrigin = _origin;
    _hasPreviousOrigin = true;
  }
}

// Age 0 and path fraction 1 put the births at the emitter's current position. Serials are claimed
// right away, as this call is not followed by the end of a step.
void ParticleSystem::Emit(int count) {
  if (!transform()) return;
  EnsureCapacity();
  CaptureEmitter();
  Spawn(count, 0, 1);
  ClaimSerials();
}

// Turns the system's own numbers into global ones. With gSerial at 100 and three births of which
// the second died at once, the survivors' 1 and 3 become 101 and 103, and gSerial moves to 103.
// The counter is shared and unguarded, so systems must claim one at a time.
void ParticleSystem::ClaimSerials() {
  for (size_t i = _unclaimedFrom; i < _count; ++i) _particles[i].serial += gSerial;
  gSerial += _serialsDrawn;
  _serialsDrawn = 0;
  _unclaimedFrom = _count;
}

bool ParticleSystem::BeginStep(float dt) {
  // Cleared before the early returns, so a paused or finished system does not keep reporting old
  // hits.
  _events.clear();
  if (_state == State::Paused || dt <= 0) return false;
  if (_state == State::Stopped && _count == 0) return false;
  EnsureCapacity();
  CaptureEmitter();
  return true;
}

void ParticleSystem::EndStep(float dt) {
  if (_state == State::Playing && _emitting) {
    // Read before the timeline advances: a step that begins inside the start delay emits nothing
    // over distance, even when the delay runs out during it.
    bool wasDelayed = _delayLeft > 0;
    AdvanceTimeline(dt);
    if (!wasDelayed) EmitOverDistance(dt);
  }
  _previousOrigin = _origin;
  // A one-shot ends once its cycle is over and its last particle is gone.
  if (_state == State::Playing && !_emitting && _count == 0) {
    _state = State::Stopped;
    _time = 0;
  }
}

void ParticleSystem::AdvanceTimeline(float dt) {
  float left = dt;
  if (_delayLeft > 0) {
    float d = std::min(_delayLeft, left);
    _delayLeft -= d;
    left -= d;
  }
  // The burst list may have been edited since the last reset; added entries start with no cycles
  // fired.
  if (_burstCyclesDone.size() != emission.bursts.size())
    _burstCyclesDone.resize(emission.bursts.size(), 0);
  float duration = std::max(main.duration, 1e-4f);
  // A long step may wrap a short looping cycle several times; the guard
  // keeps a pathological duration from spinning.
  for (int guard = 0; left > 0 && _emitting && guard < 64; ++guard) {
    float end = std::min(_time + left, duration);
    float span = end - _time;
    float after = left - span;  // step time that follows this stretch of the timeline
    if (emission.enabled) {
      float rate = emission.rateOverTime;
      if (rate > 0) {
        // Each particle is born when the accumulator crosses a whole number;
        // its age at the end of the step follows from when that happened.
        float a = _rateAccumulator + rate * span;
        // With rate 10, an empty accumulator and a step of 0.25 s within one cycle, a is 2.5, so
        // two particles are born, aged 0.15 and 0.05 s, at 0.4 and 0.8 of the emitter's path. The
        // remaining 0.5 carries over, also across a loop, which keeps the spacing even.
        int n = static_cast<int>(std::floor(a));
        for (int j = 1; j <= n; ++j) {
          float preAge = (a - static_cast<float>(j)) / rate + after;
          Spawn(1, preAge, 1.0f - preAge / dt);
        }
        _rateAccumulator = a - static_cast<float>(n);
      }
      FireBursts(_time, end, after, dt);
    }
    _time = end;
    left = after;
    if (_time >= duration) {
      if (main.looping) {
        _time = 0;
        std::fill(_burstCyclesDone.begin(), _burstCyclesDone.end(), 0);
      } else {
        _time = duration;
        // Only emission ends here. The state stays Playing until EndStep finds no particles left.
        _emitting = false;
      }
    }
  }
}

void ParticleSystem::FireBursts(float from, float to, float after, float dt) {
  for (size_t i = 0; i < emission.bursts.size(); ++i) {
    const ParticleBurst& b = emission.bursts[i];
    int cycles = b.cycles <= 0 ? INT_MAX : b.cycles;
    float interval = std::max(b.interval, 1e-4f);
    int& done = _burstCyclesDone[i];
    while (done < cycles) {
      float at = b.time + static_cast<float>(done) * interval;
      // The range is half open, so two adjoining stretches of a cycle cannot both fire the same
      // burst.
      if (at >= to) break;
      if (at >= from) {
        float preAge = (to - at) + after;
        Spawn(b.count, preAge, 1.0f - preAge / dt);
      }
      // Counted even when the due time lies before `from`, so a missed firing is skipped and not
      // made up later.
      ++done;
    }
  }
}

void ParticleSystem::EmitOverDistance(float dt) {
  if (!emission.enabled || emission.rateOverDistance <= 0) return;
  float moved = Vector3::Distance(_previousOrigin, _origin);
  if (moved <= 0) return;
  float a0 = _distanceAccumulator;
  float a = a0 + emission.rateOverDistance * moved;
  int n = static_cast<int>(std::floor(a));
  for (int j = 1; j <= n; ++j) {
    // With 2 per unit, 0.25 carried over and a move of 1.25, a is 2.75: births fall at 0.3 and 0.7
    // of the path and 0.75 is kept. The early return for no movement keeps a - a0 from being zero.
    float fraction = (static_cast<float>(j) - a0) / (a - a0);
    Spawn(1, (1.0f - fraction) * dt, fraction);
  }
  _distanceAccumulator = a - static_cast<float>(n);
}

// Results are in the emitter's local frame, before scale and rotation. A disabled shape emits from
// the origin along forward, and a box also keeps the forward direction.
void ParticleSystem::SampleShape(Vector3& offset, Vector3& direction) {
  offset = Vector3::Zero();
  direction = Vector3::Forward();
  if (!shape.enabled) return;
  switch (shape.shapeType) {
    case ParticleShapeType::Point:
      direction = _rng.OnUnitSphere();
      break;
    case ParticleShapeType::Sphere: {
      Vector3 u = shape.shell ? _rng.OnUnitSphere() : _rng.InsideUnitSphere();
      offset = u * shape.radius;
      // A sample almost at the centre has no direction of its own, so a fresh random one is drawn.
      direction = u.SqrMagnitude() > 1e-8f ? u.Normalized() : _rng.OnUnitSphere();
      break;
    }
    case ParticleShapeType::Cone: {
      // Directions fan out with the distance from the axis: straight ahead at
      // the centre, along the cone's side at the rim.
      Vector2 d = _rng.InsideUnitCircle();
      // At an angle of 30 degrees a sample on the rim leans 30 degrees, and one halfway out about
      // 16.
      float s = std::sin(shape.angle * Mathf::Deg2Rad), c = std::cos(shape.angle * Mathf::Deg2Rad);
      offset = {d.x * shape.radius, d.y * shape.radius, 0};
      direction = Vector3{d.x * s, d.y * s, c}.Normalized();
      break;
    }
    case ParticleShapeType::Box:
      offset = {(_rng.Value() - 0.5f) * shape.boxSize.x, (_rng.Value() - 0.5f) * shape.boxSize.y,
                (_rng.Value() - 0.5f) * shape.boxSize.z};
      break;
  }
}

void ParticleSystem::Spawn(int n, float preAge, float pathFraction) {
  bool world = main.simulationSpace == ParticleSimulationSpace::World;
  Vector3 origin = Vector3::Lerp(_previousOrigin, _origin, pathFraction);
  // Speed and size take one factor, the largest absolute axis: a scale of (1, -3, 2) gives 3. The
  // shape offset is scaled per axis instead.
  const float grow = main.scaleWithTransform
                         ? std::max({std::fabs(_scale.x), std::fabs(_scale.y), std::fabs(_scale.z)})
                         : 1.0f;
  if (_serialsDrawn == 0) _unclaimedFrom = _count;
  // A full array ends the loop; births never replace older particles here.
  for (int k = 0; k < n && _count < _particles.size(); ++k) {
    Particle& p = _particles[_count];
    Vector3 offset, direction;
    SampleShape(offset, direction);
    offset = Vector3::Scale(offset, _scale);
    p.velocity = direction * (main.startSpeed.Evaluate(_rng) * grow);
    p.position = offset;
    // World-space particles take the emitter's pose at birth and are then independent of it. Local
    // ones stay relative and follow the emitter.
    if (world) {
      p.position = origin + _rotation * offset;
      p.velocity = _rotation * p.velocity;
    }
    p.lifetime = std::max(main.startLifetime.Evaluate(_rng), 1e-4f);
    p.startSize = main.startSize.Evaluate(_rng) * grow;
    p.rotation = main.startRotation.Evaluate(_rng);
    p.angularVelocity =
        rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Evaluate(_rng) : 0.0f;
    p.startColor = main.startColor.Evaluate(_rng);
    p.age = std::max(preAge, 0.0f);
    // Catches up in a straight line for the time already lived; gravity, drag and collision start
    // with the next step.
    p.position += p.velocity * p.age;
    p.rotation += p.angularVelocity * p.age;
    p.serial = ++_serialsDrawn;         // ClaimSerials adds where the system's births start
    // The slot is reused by the next birth, but the serial stays spent.
    if (p.age >= p.lifetime) continue;  // born and gone within this step
    RefreshLook(p);
    ++_count;
  }
}

// Does not touch _count. The caller has to store the returned end, and after several ranges also
// close the gaps between their survivors.
size_t ParticleSystem::MoveRange(size_t begin, size_t end, float dt, const Vector3& worldGravity,
                                 bool onWorker, std::vector<ParticleCollisionEvent>& events) {
  Vector3 g = ToSimVector(worldGravity * main.gravityModifier);
  bool limit = limitVelocity.enabled;
  // The exponential makes drag independent of the step length: two half steps multiply to the same
  // factor as one whole step.
  float drag = limit && limitVelocity.drag > 0 ? std::exp(-limitVelocity.drag * dt) : 1.0f;
  // Dampen is the share of the excess speed removed per 1/30 s. With dampen 0.5, limit 5 and speed
  // 9, a step of 1/30 s leaves 5 + 4 * 0.5 = 7.
  float damp = std::pow(1.0f - Mathf::Clamp01(limitVelocity.dampen), dt * 30.0f);
  size_t w = begin;
  for (size_t i = begin; i < end; ++i) {
    // Works on a copy and writes it back at w, which never passes i, so no unread particle is
    // overwritten and birth order survives.
    Particle p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += g * dt;
    if (limit) {
      p.velocity *= drag;
      float speed = p.velocity.Magnitude();
      if (speed > limitVelocity.limit && speed > 0)
        p.velocity *= (limitVelocity.limit + (speed - limitVelocity.limit) * damp) / speed;
    }
    Vector3 from = p.position;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    if (collision.enabled && Collide(p, from, onWorker, events)) continue;
    RefreshLook(p);
    _particles[w++] = p;
  }
  return w;
}

// Computed from the birth values and not from the previous look, so curves do not compound from
// step to step. The lifetime floor set in Spawn keeps the division valid.
void ParticleSystem::RefreshLook(Particle& p) const {
  float t = p.age / p.lifetime;
  p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t) : 1.0f);
  p.color =
      colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(t) : p.startColor;
}

void ParticleSystem::DropOldest(size_t n) {
  n = std::min(n, _count);
  // Source and target may overlap; copying forwards is correct because the target starts lower.
  std::copy(_particles.begin() + static_cast<std::ptrdiff_t>(n),
            _particles.begin() + static_cast<std::ptrdiff_t>(_count), _particles.begin());
  _count -= n;
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
  if (main.simulationSpace == ParticleSimulationSpace::World || !transform())
    return Matrix4x4::Identity();
  // Scale is left at one because Spawn has already applied it to the offsets.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::One());
}

// These four conversions use the pose stored by CaptureEmitter, not the live transform, so all
// ranges of a step agree on it.
Vector3 ParticleSystem::ToWorldPoint(const Vector3& p) const {
  return main.simulationSpace == ParticleSimulationSpace::World ? p : _origin + _rotation * p;
}
Vector3 ParticleSystem::ToWorldVector(const Vector3& v) const {
  return main.simulationSpace == ParticleSimulationSpace::World ? v : _rotation * v;
}
Vector3 ParticleSystem::ToSimPoint(const Vector3& p) const {
  return main.simulationSpace == ParticleSimulationSpace::World
             ? p
             : Quaternion::Inverse(_rotation) * (p - _origin);
}
Vector3 ParticleSystem::ToSimVector(const Vector3& v) const {
  return main.simulationSpace == ParticleSimulationSpace::World
             ? v
             : Quaternion::Inverse(_rotation) * v;
}

int ParticleSystem::GetCollisionEvents(const SceneObject* other,
                                       std::vector<ParticleCollisionEvent>& out) const {
  // Emptied first, so a null `other` returns 0 and an empty list.
  out.clear();
  for (const ParticleCollisionEvent& e : _events)
    if (other && e.otherObject.Get() == other) out.push_back(e);
  return static_cast<int>(out.size());
}

}  // namespace rubble
