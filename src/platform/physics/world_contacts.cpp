// Contact and trigger collection after a physics step, and the behaviours'
// callbacks. Bullet's manifolds are read on the engine's worker threads
// first: from the end of the step until the callbacks nothing writes them, or
// the colliders and bodies read with them, and each block of manifolds goes
// to a list of its own, so the lists read one after another hold the touching
// manifolds in Bullet's order. Telling begin, stay and end, waking and making
// the events then runs on the main thread in that order, as one pass over
// Bullet's list would, so the events come out the same with or without
// workers.
#include <algorithm>
#include <atomic>

#include "platform/application/worker_pool.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace rubble::physics_detail {
namespace {

// Manifolds per block: a worker's share is a run of whole blocks.
constexpr size_t kManifoldBlock = 256;

// Velocity of an actor at a world point, as it was when the step began.
btVector3 PointVelocity(const ColliderState& c, const btVector3& p) {
  BodyState* b = c.body;
  if (!b || !b->inWorld || c.standalone) return btVector3(0, 0, 0);
  if (b->owner->isKinematic())
    return b->body->getVelocityInLocalPoint(p - b->body->getCenterOfMassPosition());
  if (b->sleeping) return btVector3(0, 0, 0);
  return b->preVel + b->preAngVel.cross(p - b->body->getCenterOfMassPosition());
}

// How fast an actor moved into the step.
float Speed(const BodyState& b) {
  if (b.owner->isKinematic()) return b.body->getLinearVelocity().length();
  return b.preVel.length();
}

// The callback an event would make, as the bit a behaviour declines it by.
uint16_t CallbackOf(EventKind kind, bool trigger) {
  if (trigger)
    return kind == EventKind::Enter  ? Behaviour::kDeclinesTriggerEnter
           : kind == EventKind::Stay ? Behaviour::kDeclinesTriggerStay
                                     : Behaviour::kDeclinesTriggerExit;
  return kind == EventKind::Enter  ? Behaviour::kDeclinesCollisionEnter
         : kind == EventKind::Stay ? Behaviour::kDeclinesCollisionStay
                                   : Behaviour::kDeclinesCollisionExit;
}

// The callbacks a behaviour on the object would take.
uint16_t Taken(const SceneObject* o) {
  if (!o->activeInHierarchy()) return 0;
  uint16_t taken = 0;
  for (const Behaviour* beh : o->behaviours())
    if (beh->HasAwoken() && !beh->IsDestroying())
      for (uint16_t bit = 1; bit <= Behaviour::kDeclinesTriggerExit; bit <<= 1)
        if (!beh->Declines(bit)) taken |= bit;
  return taken;
}

// Whether a behaviour on the object would take the callback.
bool Takes(const SceneObject* o, uint16_t callback) {
  return (Taken(o) & callback) != 0;
}

// The callbacks someone would take of a contact on this collider: on its
// object or its body's. Worked out once per collider and step: no game code
// runs while the contacts are collected, so the answer stands for the whole
// pass. The workers ask too, so the answer and its step are kept as one
// word, read and written atomically.
uint16_t Heard(ColliderState& c, uint32_t step) {
  std::atomic_ref<uint64_t> cache(c.heard);
  const uint64_t known = cache.load(std::memory_order_relaxed);
  if (known >> 32 == step) return static_cast<uint16_t>(known);
  uint16_t heard = 0;
  if (c.owner) {
    const SceneObject* o = c.owner->sceneObject();
    heard = Taken(o);
    if (c.body && c.body->owner) {
      const SceneObject* bo = c.body->owner->sceneObject();
      if (bo != o) heard |= Taken(bo);
    }
  }
  cache.store(uint64_t{step} << 32 | heard, std::memory_order_relaxed);
  return heard;
}

bool Heard(Collider* c, uint16_t callback) {
  if (!c) return false;
  const SceneObject* o = c->sceneObject();
  if (Takes(o, callback)) return true;
  Rigidbody* rb = c->attachedRigidbody();
  return rb && rb->sceneObject() != o && Takes(rb->sceneObject(), callback);
}

}  // namespace

ColliderState* World::ColliderAt(const btCollisionObject* object, int index) const {
  auto* a = static_cast<Actor*>(object->getUserPointer());
  if (!a) return nullptr;
  if (!a->isBody) return static_cast<ColliderState*>(a);
  auto* b = static_cast<BodyState*>(a);
  if (b->compound) {
    if (index < 0 || index >= static_cast<int>(b->shapes.size())) return nullptr;
    return b->shapes[static_cast<size_t>(index)];
  }
  return b->shapes.size() == 1 ? b->shapes[0] : nullptr;
}

bool World::ReadManifold(btPersistentManifold* manifold, TouchingManifold& t) const {
  const btManifoldPoint& first = manifold->getContactPoint(0);
  ColliderState* c0 = ColliderAt(manifold->getBody0(), first.m_index0);
  ColliderState* c1 = ColliderAt(manifold->getBody1(), first.m_index1);
  if (!c0 || !c1 || !c0->owner || !c1->owner) return false;
  const int points = manifold->getNumContacts();
  const bool trigger = c0->trigger || c1->trigger;
  if (trigger) {
    bool overlapping = false;
    for (int p = 0; p < points && !overlapping; ++p)
      overlapping = manifold->getContactPoint(p).getDistance() <= 0;
    if (!overlapping) return false;
  }
  t.manifold = manifold;
  t.swapped = c1->id < c0->id;  // the pair's A is the lower id
  t.a = t.swapped ? c1 : c0;
  t.b = t.swapped ? c0 : c1;
  t.key = PairTable::Key(t.a->id, t.b->id);
  t.points = points;
  t.trigger = trigger;
  t.dormant = false;
  t.heard = -1;
  const BodyState* ba = t.a->body && !t.a->standalone ? t.a->body : nullptr;
  const BodyState* bb = t.b->body && !t.b->standalone ? t.b->body : nullptr;
  t.sleeper = !trigger && ba && bb && (ba->sleeping || bb->sleeping);
  return true;
}

void World::GatherContacts() {
  const uint32_t step = _stepIndex;
  const size_t count = static_cast<size_t>(_dispatcher->getNumManifolds());
  _gatheredBlocks = (count + kManifoldBlock - 1) / kManifoldBlock;
  if (_gathered.size() < _gatheredBlocks) _gathered.resize(_gatheredBlocks);
  WorkerPool::Shared().ParallelFor(_gatheredBlocks, 1, [&](size_t begin, size_t end) {
    for (size_t block = begin; block < end; ++block) {
      std::vector<TouchingManifold>& out = _gathered[block];
      out.clear();
      const size_t last = std::min(count, (block + 1) * kManifoldBlock);
      for (size_t m = block * kManifoldBlock; m < last; ++m) {
        btPersistentManifold* manifold =
            _dispatcher->getManifoldByIndexInternal(static_cast<int>(m));
        if (manifold->getNumContacts() == 0) continue;
        if (!manifold->getBody0()->isActive() && !manifold->getBody1()->isActive()) {
          TouchingManifold& t = out.emplace_back();
          t.manifold = manifold;
          t.dormant = true;
          continue;
        }
        TouchingManifold t;
        if (!ReadManifold(manifold, t)) continue;
        t.heard = Heard(*t.a, step) | Heard(*t.b, step);
        out.push_back(t);
      }
    }
  });
}

void World::CollectContacts() {
  _events.clear();
  _contacts.clear();
  _seen.clear();
  const uint32_t step = _stepIndex;
  GatherContacts();
  for (size_t block = 0; block < _gatheredBlocks; ++block)
    for (const TouchingManifold& t : _gathered[block]) {
      if (!t.dormant) {
        TakeContact(t, step);
        continue;
      }
      // Pairs of sleeping or static things are not looked at: they stay as
      // they were, unless a contact before this one woke a side.
      const btPersistentManifold* m = t.manifold;
      if (!m->getBody0()->isActive() && !m->getBody1()->isActive()) continue;
      TouchingManifold woken;
      if (ReadManifold(t.manifold, woken)) TakeContact(woken, step);
    }

  // Pairs seen last step but not now have ended, unless both sides are now
  // asleep or static. Pairs quiet for longer (sleepers and statics) are
  // looked at a slice of the table per step, which finds those whose
  // collider left the world.
  for (uint64_t key : _prevSeen) {
    size_t slot;
    if (_pairs.Find(key, slot) && _pairs.slot(slot).seenStep != step) EndIfGone(slot);
  }
  size_t cap = _pairs.capacity();
  size_t chunk = std::max<size_t>(256, cap / 8);
  for (size_t n = 0; n < chunk && n < cap; ++n) {
    size_t i = _sweep++ & (cap - 1);
    ContactPair& pair = _pairs.slot(i);
    if (pair.key == 0 || pair.seenStep + 1 >= step) continue;  // seen lately: handled above
    if (EndIfGone(i)) --_sweep;  // another pair moved into this slot: look again
  }
  std::swap(_prevSeen, _seen);
}

void World::TakeContact(const TouchingManifold& t, uint32_t step) {
  ColliderState* a = t.a;
  ColliderState* b = t.b;
  const bool trigger = t.trigger;
  bool inserted;
  ContactPair& pair = _pairs.FindOrInsert(t.key, inserted);
  if (inserted) {
    pair.a = a;
    pair.b = b;
    pair.idA = a->id;
    pair.idB = b->id;
    pair.refA = Ref<Collider>(a->owner);
    pair.refB = Ref<Collider>(b->owner);
    pair.trigger = trigger;
  }
  if (pair.seenStep != step) _seen.push_back(pair.key);
  ContactEvent* e = nullptr;
  if (pair.seenStep == step) {
    // Another manifold of the same pair.
    if (pair.event >= 0) e = &_events[static_cast<size_t>(pair.event)];
  } else if (uint16_t callback = CallbackOf(inserted ? EventKind::Enter : EventKind::Stay, trigger);
             ((t.heard >= 0 ? t.heard : Heard(*a, step) | Heard(*b, step)) & callback) == 0) {
    pair.event = -1;  // nobody takes it: the pair is still tracked, no event is made
  } else {
    pair.event = static_cast<int>(_events.size());
    e = &_events.emplace_back();
    e->kind = inserted ? EventKind::Enter : EventKind::Stay;
    e->trigger = trigger;
    e->a = pair.refA;
    e->b = pair.refB;
    e->firstContact = static_cast<int>(_contacts.size());
    e->contactCount = 0;
    e->impulse.setZero();
    e->relativeVelocity.setZero();
  }
  pair.seenStep = step;
  if (trigger) return;

  btPersistentManifold* manifold = t.manifold;
  // Waking only ever turns sleepers into awake bodies: a pair read with both
  // sides awake has no sleeper to wake.
  BodyState* ba = t.sleeper ? a->body : nullptr;
  BodyState* bb = t.sleeper ? b->body : nullptr;
  if (ba && bb && ba->sleeping != bb->sleeping) {
    // A fast awake body wakes the sleeping one it runs into; one moving away
    // from a sleeper (falling off it, a support dropping) wakes it too.
    const btManifoldPoint& cp0 = manifold->getContactPoint(0);
    btVector3 normalOnA = t.swapped ? -cp0.m_normalWorldOnB : cp0.m_normalWorldOnB;
    BodyState* awake = ba->sleeping ? bb : ba;
    BodyState* sleeper = ba->sleeping ? ba : bb;
    // From the sleeper towards the awake body.
    btVector3 away = ba->sleeping ? -normalOnA : normalOnA;
    bool kinematic = awake->owner->isKinematic();
    float leaving = kinematic ? 0.0f : static_cast<float>(awake->preVel.dot(away));
    if (Speed(*awake) > settings.wakeSpeed || leaving > settings.sleepLinearSpeed) {
      Wake(*sleeper);
      if (kinematic && e) {
        // Both sides were fixed for the solver, so it gave no impulse: report
        // the one a mover of unbounded mass gives a body at rest, its mass
        // times the closing speed, as if the sleeper had been awake.
        btVector3 at = (cp0.m_positionWorldOnA + cp0.m_positionWorldOnB) * 0.5f;
        ColliderState* mover = awake == ba ? a : b;
        float closing = static_cast<float>(-PointVelocity(*mover, at).dot(away));
        if (closing > 0) e->impulse += normalOnA * (sleeper->owner->mass() * closing);
      }
    }
  }
  for (int p = 0; e && p < t.points; ++p) {
    const btManifoldPoint& cp = manifold->getContactPoint(p);
    // Bullet's normal points from body 1 to body 0.
    btVector3 normalOnA = t.swapped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
    btVector3 at = (cp.m_positionWorldOnA + cp.m_positionWorldOnB) * 0.5f;
    e->impulse += normalOnA * cp.getAppliedImpulse();
    if (e->contactCount == 0) e->relativeVelocity = PointVelocity(*b, at) - PointVelocity(*a, at);
    if (e->contactCount < Collision::kMaxContacts) {
      ContactPoint& c = _contacts.emplace_back();
      c.point = FromBt(at);
      c.normal = FromBt(normalOnA);
      c.separation = cp.getDistance();
      c.thisCollider = a->owner;
      c.otherCollider = b->owner;
      ++e->contactCount;
    }
  }
}

bool World::EndIfGone(size_t slot) {
  ContactPair& pair = _pairs.slot(slot);
  bool liveA = pair.a->id == pair.idA, liveB = pair.b->id == pair.idB;
  if (liveA && liveB) {
    const btCollisionObject* oa =
        pair.a->body && !pair.a->standalone ? pair.a->body->object : pair.a->object;
    const btCollisionObject* ob =
        pair.b->body && !pair.b->standalone ? pair.b->body->object : pair.b->object;
    if (oa && ob && !oa->isActive() && !ob->isActive()) return false;  // dormant: kept
    // Losing touch with something that moves away wakes a sleeper.
    BodyState* ba = pair.a->standalone ? nullptr : pair.a->body;
    BodyState* bb = pair.b->standalone ? nullptr : pair.b->body;
    if (!pair.trigger && ba && bb) {
      if (ba->sleeping && !bb->sleeping && Speed(*bb) > settings.sleepLinearSpeed) Wake(*ba);
      if (bb->sleeping && !ba->sleeping && Speed(*ba) > settings.sleepLinearSpeed) Wake(*bb);
    }
  }
  // The colliders may have left the world already; their objects still hear the end.
  uint16_t callback = CallbackOf(EventKind::Exit, pair.trigger);
  if (!Heard(pair.refA.Get(), callback) && !Heard(pair.refB.Get(), callback))
    return _pairs.EraseSlot(slot);
  ContactEvent& e = _events.emplace_back();
  e.kind = EventKind::Exit;
  e.trigger = pair.trigger;
  e.a = pair.refA;
  e.b = pair.refB;
  e.firstContact = e.contactCount = 0;
  e.impulse.setZero();
  e.relativeVelocity.setZero();
  return _pairs.EraseSlot(slot);
}

void World::DeliverEvents() {
  for (size_t i = 0; i < _events.size(); ++i) {
    const ContactEvent& e = _events[i];
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    Rigidbody* ra = a->attachedRigidbody();
    Rigidbody* rb = b->attachedRigidbody();
    Deliver(a->sceneObject(), rb, e, b, false);
    if (ra && ra->sceneObject() != a->sceneObject()) Deliver(ra->sceneObject(), rb, e, b, false);
    Deliver(b->sceneObject(), ra, e, a, true);
    if (rb && rb->sceneObject() != b->sceneObject()) Deliver(rb->sceneObject(), ra, e, a, true);
  }
}

void World::Deliver(SceneObject* to, Rigidbody* otherBody, const ContactEvent& e, Collider* other,
                    bool flip) {
  if (!to->activeInHierarchy()) return;
  const uint16_t callback = CallbackOf(e.kind, e.trigger);
  // Callbacks may add components: take the receivers first.
  size_t start = _receivers.size();
  for (Behaviour* beh : to->behaviours())
    if (beh->HasAwoken() && !beh->IsDestroying() && !beh->Declines(callback))
      _receivers.push_back(beh);
  size_t end = _receivers.size();
  if (start == end) return;
  if (e.trigger) {
    void (Behaviour::*call)(Collider*) = e.kind == EventKind::Enter  ? &Behaviour::OnTriggerEnter
                                         : e.kind == EventKind::Stay ? &Behaviour::OnTriggerStay
                                                                     : &Behaviour::OnTriggerExit;
    for (size_t r = start; r < end; ++r) (_receivers[r]->*call)(other);
  } else {
    Collision c;
    c.collider = other;
    c.rigidbody = otherBody;
    float sign = flip ? -1.0f : 1.0f;
    c.relativeVelocity = FromBt(e.relativeVelocity) * sign;
    c.impulse = FromBt(e.impulse) * sign;
    int n = std::min(e.contactCount, Collision::kMaxContacts);
    for (int k = 0; k < n; ++k) {
      ContactPoint p = _contacts[static_cast<size_t>(e.firstContact + k)];
      if (flip) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
      }
      c.contacts[static_cast<size_t>(k)] = p;
    }
    CollisionBuilder::SetContactCount(c, n);
    void (Behaviour::*call)(const Collision&) =
        e.kind == EventKind::Enter  ? &Behaviour::OnCollisionEnter
        : e.kind == EventKind::Stay ? &Behaviour::OnCollisionStay
                                    : &Behaviour::OnCollisionExit;
    for (size_t r = start; r < end; ++r) (_receivers[r]->*call)(c);
  }
  _receivers.resize(start);
}

}  // namespace rubble::physics_detail
