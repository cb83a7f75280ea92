// One physics step: wheels, Bullet, writing poses back, sleeping, contact and
// trigger collection and the behaviours' callbacks.
#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world_impl.h"
#include "platform/physics/wheel_collider.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace rubble::physics_detail {
namespace {

bool Finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool Finite(const btQuaternion& q) {
  return std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
         std::isfinite(q.w());
}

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
  for (const auto& c : o->components())
    if (auto* beh = ComponentCast<Behaviour>(c.get()))
      if (beh->HasAwoken() && !beh->IsDestroying())
        for (uint16_t bit = 1; bit <= Behaviour::kDeclinesTriggerExit; bit <<= 1)
          if (!beh->Declines(bit)) taken |= bit;
  return taken;
}

// Whether a behaviour on the object would take the callback.
bool Takes(const SceneObject* o, uint16_t callback) {
  return (Taken(o) & callback) != 0;
}

// Whether anyone would hear of a contact on this collider: its object or its
// body's. Worked out once per collider and step: no game code runs while the
// contacts are collected, so the answer stands for the whole pass.
bool Heard(ColliderState& c, uint16_t callback, uint32_t step) {
  if (c.heardStep != step) {
    c.heardStep = step;
    c.heard = 0;
    if (c.owner) {
      const SceneObject* o = c.owner->sceneObject();
      c.heard = Taken(o);
      if (c.body && c.body->owner) {
        const SceneObject* bo = c.body->owner->sceneObject();
        if (bo != o) c.heard |= Taken(bo);
      }
    }
  }
  return (c.heard & callback) != 0;
}

bool Heard(Collider* c, uint16_t callback) {
  if (!c) return false;
  const SceneObject* o = c->sceneObject();
  if (Takes(o, callback)) return true;
  Rigidbody* rb = c->attachedRigidbody();
  return rb && rb->sceneObject() != o && Takes(rb->sceneObject(), callback);
}

}  // namespace

void World::Step(float dt) {
  Sync();
  RemoveRetired();  // nothing that left may reach the step
  ++_stepIndex;
  RunWheels(dt);
  for (BodyState* b : _awake) {
    b->preVel = b->body->getLinearVelocity();
    b->preAngVel = b->body->getAngularVelocity();
  }
  // One Bullet step of exactly dt: the engine's accumulator is the only clock.
  _world->stepSimulation(dt, 0, dt);
  WriteBack(dt);
  for (size_t i = 0; i < _joints.size();) {
    JointState* js = _joints[i].get();
    if (!js->constraint->isEnabled()) {
      Joint* owner = js->owner;
      RemoveJoint(js);
      if (owner) Destroy(owner);
      continue;
    }
    ++i;
  }
  CollectContacts();
  _locked = true;
  DeliverEvents();
  _locked = false;
  Sync();
}

void World::RunWheels(float dt) {
  for (ColliderState* ws : _wheels) {
    BodyState* b = ws->body;
    auto* w = static_cast<WheelCollider*>(ws->owner);
    if (!b || !b->inWorld || !w->IsActiveAndEnabled()) {
      w->_grounded = false;
      continue;
    }
    // A running motor wakes a parked car; a parked one keeps its last ground.
    if (b->sleeping && w->motorTorque != 0) Wake(*b);
    if (b->sleeping) continue;
    w->_grounded = false;
    w->_hit = WheelHit{};
    {
      Transform* t = w->transform();
      Vector3 origin = t->TransformPoint(w->center());
      Vector3 down = -t->up();
      float length = w->suspensionDistance + w->radius();
      LayerMask mask(b->collidesWith & ws->collidesWith);
      if (RayHits(origin, down, length, mask, QueryTriggerInteraction::Ignore, false, b) == 0)
        continue;
      const RaycastHit& hit = _hits[0];
      if (b->owner->isKinematic()) {
        w->_grounded = true;
        w->_hit.point = hit.point;
        w->_hit.normal = hit.normal;
        w->_hit.collider = hit.collider;
        continue;
      }
      btRigidBody* body = b->body.get();
      btVector3 up = ToBt(-down);
      btVector3 at = ToBt(hit.point);
      btVector3 rel = at - body->getCenterOfMassPosition();
      btVector3 v = body->getVelocityInLocalPoint(rel);
      // Tyre forces act at the centre of mass's height: no roll or pitch from
      // them, which would otherwise rock the car from side to side.
      btVector3 level = rel - up * rel.dot(up);
      btVector3 vLevel = body->getVelocityInLocalPoint(level);
      float compression = std::clamp(length - hit.distance, 0.0f, w->suspensionDistance);
      float compressionSpeed = static_cast<float>(-v.dot(up));
      float load = std::max(0.0f, w->spring * compression + w->damper * compressionSpeed);
      btVector3 normal = ToBt(hit.normal);
      btVector3 forward = ToBt(t->forward());
      forward = (forward - normal * forward.dot(normal));
      if (forward.length2() < 1e-8f) continue;
      forward.normalize();
      btVector3 side = normal.cross(forward);
      // Drive and brake along the wheel, grip across it, both within friction.
      float mass = body->getInvMass() > 0 ? 1.0f / body->getInvMass() : 0.0f;
      float share = mass / static_cast<float>(b->wheels.size());
      float drive = w->radius() > 0 ? w->motorTorque / w->radius() : 0;
      float forwardSpeed = static_cast<float>(vLevel.dot(forward));
      if (w->brakeTorque > 0 && w->radius() > 0) {
        float brake = std::min(w->brakeTorque / w->radius(), std::fabs(forwardSpeed) * share / dt);
        drive -= forwardSpeed > 0 ? brake : -brake;
      }
      float maxForward = w->forwardFriction * load;
      drive = std::clamp(drive, -maxForward, maxForward);
      float sideSpeed = static_cast<float>(vLevel.dot(side));
      // Half of the sideways slip is taken out per step: firm, and no overshoot.
      float grip = std::clamp(-0.5f * sideSpeed * share / dt, -w->sidewaysFriction * load,
                              w->sidewaysFriction * load);
      body->applyForce(up * load, ToBt(origin) - body->getCenterOfMassPosition());
      body->applyForce(forward * drive + side * grip, level);
      w->_grounded = true;
      w->_hit.point = hit.point;
      w->_hit.normal = hit.normal;
      w->_hit.forwardDir = FromBt(forward);
      w->_hit.sidewaysDir = FromBt(side);
      w->_hit.force = load;
      w->_hit.collider = hit.collider;
    }
  }
}

void World::WriteBack(float dt) {
  _writingBack = true;
  const float linear2 = settings.sleepLinearSpeed * settings.sleepLinearSpeed;
  const float angular2 = settings.sleepAngularSpeed * settings.sleepAngularSpeed;
  for (size_t i = 0; i < _awake.size();) {
    BodyState* b = _awake[i];
    btRigidBody* body = b->body.get();
    const btTransform& pose = body->getWorldTransform();
    btVector3 v = body->getLinearVelocity();
    btVector3 w = body->getAngularVelocity();
    if (!Finite(pose.getOrigin()) || !Finite(pose.getRotation()) || !Finite(v) || !Finite(w)) {
      Freeze(*b);  // leaves _awake: the same index now holds another body
      continue;
    }
    float maxW = b->owner->_maxAngularVelocity;
    if (w.length2() > maxW * maxW) {
      w *= maxW / w.length();
      body->setAngularVelocity(w);
    }
    btTransform object = b->ObjectPose();
    Transform* placed = b->owner->transform();
    placed->SetWorldPoseFrom(FromBt(object.getOrigin()), FromBt(object.getRotation()), b->owner);
    for (ColliderState* t : b->triggers)
      if (t->standalone) PlaceStandalone(*t);
    bool calm = v.length2() < linear2 && w.length2() < angular2;
    b->calm = calm ? b->calm + dt : 0;
    if (b->calm >= settings.timeToSleep) {
      PutToSleep(*b);  // leaves _awake too
      continue;
    }
    ++i;
  }
  for (BodyState* b : _kinematic) {
    if (!b->movedByTarget) continue;
    b->movedByTarget = false;
    btTransform object = b->ObjectPose();
    Transform* moved = b->owner->transform();
    moved->SetWorldPoseFrom(FromBt(object.getOrigin()), FromBt(object.getRotation()), b->owner);
    for (ColliderState* t : b->triggers)
      if (t->standalone) PlaceStandalone(*t);
  }
  _writingBack = false;
}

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

void World::CollectContacts() {
  _events.clear();
  _contacts.clear();
  _seen.clear();
  const uint32_t step = _stepIndex;
  int manifolds = _dispatcher->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(m);
    int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    // Pairs of sleeping or static things are not looked at: they stay as they were.
    if (!o0->isActive() && !o1->isActive()) continue;
    const btManifoldPoint& first = manifold->getContactPoint(0);
    ColliderState* c0 = ColliderAt(o0, first.m_index0);
    ColliderState* c1 = ColliderAt(o1, first.m_index1);
    if (!c0 || !c1 || !c0->owner || !c1->owner) continue;
    bool trigger = c0->trigger || c1->trigger;
    if (trigger) {
      bool overlapping = false;
      for (int p = 0; p < points && !overlapping; ++p)
        overlapping = manifold->getContactPoint(p).getDistance() <= 0;
      if (!overlapping) continue;
    }
    bool swapped = c1->id < c0->id;  // the pair's A is the lower id
    ColliderState* a = swapped ? c1 : c0;
    ColliderState* b = swapped ? c0 : c1;
    bool inserted;
    ContactPair& pair = _pairs.FindOrInsert(PairTable::Key(a->id, b->id), inserted);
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
    } else if (uint16_t callback =
                   CallbackOf(inserted ? EventKind::Enter : EventKind::Stay, trigger);
               !Heard(*a, callback, step) && !Heard(*b, callback, step)) {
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

    BodyState* ba = a->body && !a->standalone ? a->body : nullptr;
    BodyState* bb = b->body && !b->standalone ? b->body : nullptr;
    if (!trigger) {
      if (ba && bb && ba->sleeping != bb->sleeping) {
        // A fast awake body wakes the sleeping one it runs into; one moving away
        // from a sleeper (falling off it, a support dropping) wakes it too.
        const btManifoldPoint& cp0 = manifold->getContactPoint(0);
        btVector3 normalOnA = swapped ? -cp0.m_normalWorldOnB : cp0.m_normalWorldOnB;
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
      for (int p = 0; e && p < points; ++p) {
        const btManifoldPoint& cp = manifold->getContactPoint(p);
        // Bullet's normal points from body 1 to body 0.
        btVector3 normalOnA = swapped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
        btVector3 at = (cp.m_positionWorldOnA + cp.m_positionWorldOnB) * 0.5f;
        e->impulse += normalOnA * cp.getAppliedImpulse();
        if (e->contactCount == 0)
          e->relativeVelocity = PointVelocity(*b, at) - PointVelocity(*a, at);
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
    Deliver(a->sceneObject(), rb, e, a, b, false);
    if (ra && ra->sceneObject() != a->sceneObject()) Deliver(ra->sceneObject(), rb, e, a, b, false);
    Deliver(b->sceneObject(), ra, e, b, a, true);
    if (rb && rb->sceneObject() != b->sceneObject()) Deliver(rb->sceneObject(), ra, e, b, a, true);
  }
}

void World::Deliver(SceneObject* to, Rigidbody* otherBody, const ContactEvent& e, Collider* self,
                    Collider* other, bool flip) {
  if (!to->activeInHierarchy()) return;
  const uint16_t callback = CallbackOf(e.kind, e.trigger);
  // Callbacks may add components: take the receivers first.
  size_t start = _receivers.size();
  for (const auto& c : to->components())
    if (auto* beh = ComponentCast<Behaviour>(c.get()))
      if (beh->HasAwoken() && !beh->IsDestroying() && !beh->Declines(callback))
        _receivers.push_back(beh);
  size_t end = _receivers.size();
  if (start == end) return;
  if (e.trigger) {
    for (size_t r = start; r < end; ++r) {
      Behaviour* beh = _receivers[r];
      if (e.kind == EventKind::Enter)
        beh->OnTriggerEnter(other);
      else if (e.kind == EventKind::Stay)
        beh->OnTriggerStay(other);
      else
        beh->OnTriggerExit(other);
    }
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
    for (size_t r = start; r < end; ++r) {
      Behaviour* beh = _receivers[r];
      if (e.kind == EventKind::Enter)
        beh->OnCollisionEnter(c);
      else if (e.kind == EventKind::Stay)
        beh->OnCollisionStay(c);
      else
        beh->OnCollisionExit(c);
    }
  }
  _receivers.resize(start);
  (void)self;
}

}  // namespace rubble::physics_detail
