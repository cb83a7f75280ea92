// The physics world's bookkeeping: pools, registration of bodies, colliders
// and joints, and applying the game's changes before a step or a query.
#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/physics/parallel_dispatcher.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace rubble::physics_detail {
namespace {

// WakeTouching grows its box by this on every side, so a body resting with a small gap is still
// found: a box from 0 to 1 on an axis is searched from -0.05 to 1.05.
constexpr float kWakeMargin = 0.05f;

// Null comes back for a null actor and for a collider without a body, so callers must allow for
// it. isBody has to be read before the downcast, because it alone tells which type the actor
// really is.
BodyState* BodyOfActor(Actor* a) {
  if (!a) return nullptr;
  if (a->isBody) return static_cast<BodyState*>(a);
  return static_cast<ColliderState*>(a)->body;
}

// The actor must not be null. A body actor is never a trigger itself, since trigger colliders get
// a collision object of their own in AttachCollider.
bool IsTriggerActor(const Actor* a) {
  return !a->isBody && static_cast<const ColliderState*>(a)->trigger;
}

template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
  // A value that is not there is no error: DetachCollider tries the same collider on both the
  // trigger and the wheel list of its body.
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

// Bullet's damping factor d per second such that (1 - d)^dt matches the usual
// drag step v *= 1 / (1 + drag * dt) at the fixed step.
btScalar DampingFor(float drag, float dt) {
  if (drag <= 0) return 0;
  // With drag 1 and dt 0.02, perStep is 1 / 1.02 = 0.9804. Raised to the 50 steps of a second that
  // is 0.3715, so d is 0.6285, and Bullet's (1 - d)^0.02 gives 0.9804 per step again.
  double perStep = 1.0 / (1.0 + static_cast<double>(drag) * dt);
  return static_cast<btScalar>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
}

// The user pointer is stored as an Actor*, so it must be cast back to exactly that type. It is
// null once an object is being retired, which is why both callers below test the result.
const Actor* ActorOfProxy(const btBroadphaseProxy& proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
  return static_cast<const Actor*>(object->getUserPointer());
}

int GroupOfProxy(const btBroadphaseProxy& proxy) {
  const Actor* actor = ActorOfProxy(proxy);
  return actor ? actor->group : 0;
}

uint32_t LayersOfProxy(const btBroadphaseProxy& proxy) {
  const Actor* actor = ActorOfProxy(proxy);
  return actor ? actor->layerBits : 0;
}

}  // namespace

// Pairs are made only between colliders whose layers collide, never inside one
// body, and only where something can happen: a trigger needs a body on one
// side (kinematic counts), a solid contact needs a dynamic body on one side.
class OverlapFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a =
        static_cast<Actor*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b =
        static_cast<Actor*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    // Retired objects have their user pointer cleared but stay in the broadphase until
    // RemoveRetired, so they must not gain new pairs here.
    if (!a || !b) return false;
    // Both sides must accept the other. A body carries the joined bits of all its shapes, so it
    // passes when at least one of its layers is accepted.
    if ((a->layerBits & b->collidesWith) == 0 || (b->layerBits & a->collidesWith) == 0)
      return false;
    BodyState* ba = BodyOfActor(a);
    BodyState* bb = BodyOfActor(b);
    // The null test matters: two colliders without bodies both give null here, and that must not
    // count as sharing a body.
    if (ba && ba == bb) return false;
    // Group 0 means no group, so two actors that both have 0 are not kept apart.
    if (a->group != 0 && a->group == b->group) return false;
    if (IsTriggerActor(a) || IsTriggerActor(b)) return ba || bb;
    // The owner's kinematic flag is asked rather than Bullet's mass, because a sleeping dynamic
    // body has zero mass in Bullet and must still get its pairs.
    return (ba && !ba->owner->isKinematic()) || (bb && !bb->owner->isKinematic());
  }
};

World::World() {
  _config = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<ParallelDispatcher>(_config.get());
  _broadphase = std::make_unique<Broadphase>(&GroupOfProxy, &LayersOfProxy);
  _solver = std::make_unique<IslandSolver>();
  // The dynamics world keeps plain pointers to these four parts, so they must exist before it and
  // stay alive as long as it uses them.
  _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                     _solver.get(), _config.get());
  _world->setGravity(ToBt(_gravity));
  // Sleeping bodies and static colliders keep their bounds; moved ones are updated by hand.
  _world->setForceUpdateAllAabbs(false);
  _filter = std::make_unique<OverlapFilter>();
  // Bullet's pair cache asks a callback, once set, instead of comparing its own group and mask
  // bits. It is set before any object is added because pairs are filtered when they are made.
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  _events.reserve(256);
  _contacts.reserve(1024);
  _hits.reserve(64);
  _hitScratch.reserve(64);
}

// The world is pointed at the new solver before the old one is freed by the move, so it never
// holds a dangling solver. The pools held by the old solver go with it.
void World::ReleaseSolverPools() {
  auto fresh = std::make_unique<IslandSolver>();
  _world->setConstraintSolver(fresh.get());
  _solver = std::move(fresh);
}

// Joints go first because their constraints refer to the bodies. Bodies then take their own
// colliders with them, and the last loop finds the colliders that are left. A nonzero id marks a
// pool slot in use. RemoveRetired comes last, while the Bullet world still exists to take the
// objects out.
World::~World() {
  while (!_joints.empty()) RemoveJoint(_joints.back().get());
  for (BodyState& b : _bodyPool)
    if (b.id) UnregisterBody(&b, false);
  for (ColliderState& c : _colliderPool)
    if (c.id) DetachCollider(&c, false);
  RemoveRetired();
}

// ---- pools

ColliderState* World::NewColliderState(Collider* c) {
  ColliderState* s = _colliderPool.Take();
  s->owner = c;
  // A slot that is used again gets a new id, so an id tells one use of the slot from the next.
  // FreeColliderState puts back 0, the mark of a free slot.
  s->id = _nextColliderId++;
  s->isBody = false;
  return s;
}

// The shape must have been released and the standalone object retired before this, as
// DetachCollider does. This only unlinks the component and resets the slot.
void World::FreeColliderState(ColliderState* s) {
  if (s->owner) s->owner->_state = nullptr;
  s->owner = nullptr;
  s->id = 0;
  s->object = nullptr;
  s->body = nullptr;
  s->childIndex = -1;
  s->trigger = false;
  // _movedColliders may still hold this slot's address. With the flag down Sync passes over the
  // entry, and if the slot is taken again and queued twice, only the first entry does any work.
  s->poseQueued = false;
  s->reshape = false;
  s->group = 0;
  s->heard = 0;
  _colliderPool.Give(s);
}

BodyState* World::NewBodyState(Rigidbody* b) {
  BodyState* s = _bodyPool.Take();
  s->owner = b;
  s->id = _nextBodyId++;
  s->isBody = true;
  return s;
}

void World::FreeBodyState(BodyState* s) {
  // The component is unlinked first, since the reset below wipes the owner pointer. The reset also
  // frees a Bullet body that was not handed to Retire.
  if (s->owner) s->owner->_state = nullptr;
  *s = BodyState{};
  _bodyPool.Give(s);
}

// ---- component hooks

void World::ColliderChanged(Collider* c) {
  // Queuing a collider twice does no harm: on the second turn SyncCollider finds nothing changed
  // and returns. An entry whose component has gone by then is skipped.
  _dirtyColliders.emplace_back(c);
}

void World::ColliderMoved(Collider* c) {
  if (_writingBack) return;
  ColliderState* s = c->_state;
  if (!s) return;
  // A collider on its body's own object moves with the body.
  if (s->body && !s->trigger && c->sceneObject() == s->body->owner->sceneObject()) return;
  if (s->poseQueued) return;
  // The flag keeps a collider in the queue once, however often it moves before the next Sync.
  s->poseQueued = true;
  _movedColliders.push_back(s);
}

void World::ColliderDestroyed(Collider* c) {
  // Done at once rather than queued, because at the next Sync the component could no longer be
  // looked up.
  if (ColliderState* s = c->_state) DetachCollider(s, true);
}

void World::BodyChanged(Rigidbody* b) {
  _dirtyBodies.emplace_back(b);
}

void World::BodyMoved(Rigidbody* b) {
  if (_writingBack) return;
  BodyState* s = b->_state;
  if (!s || s->poseQueued) return;
  s->poseQueued = true;
  _movedBodies.push_back(s);
}

void World::BodyDestroyed(Rigidbody* b) {
  // The body's colliders are queued again, so the next Sync attaches them to a body further up or
  // leaves them standing alone.
  if (BodyState* s = b->_state) UnregisterBody(s, true);
}

void World::JointChanged(Joint* j) {
  _dirtyJoints.emplace_back(j);
}

void World::JointDestroyed(Joint* j) {
  if (j->_state) RemoveJoint(j->_state);
}

// ---- sync

void World::Sync() {
  // The order below matters. Bodies come before colliders so FindBody can see them, colliders
  // before rebuilds so each body is built with its full set of shapes, and rebuilds before joints
  // because joints need bodies that are in the world. A call that returns here leaves the queues
  // filled for a later Sync.
  if (_locked || _syncing) return;
  _syncing = true;
  // Registering or dropping a body queues its colliders, and the next loop handles them within the
  // same Sync.
  for (size_t i = 0; i < _dirtyBodies.size(); ++i)
    if (Rigidbody* b = _dirtyBodies[i].Get()) SyncBody(b);
  _dirtyBodies.clear();
  for (size_t i = 0; i < _dirtyColliders.size(); ++i)
    if (Collider* c = _dirtyColliders[i].Get()) SyncCollider(c);
  _dirtyColliders.clear();
  for (size_t i = 0; i < _movedColliders.size(); ++i) {
    ColliderState* s = _movedColliders[i];
    // The slot was freed since it was queued, or an earlier entry for it has already been handled.
    if (!s->poseQueued || !s->owner) continue;
    s->poseQueued = false;
    Collider* c = s->owner;
    if (FindBody(c) != s->body) {
      SyncCollider(c);  // moved under another body (or out of one)
    } else if (s->standalone) {
      // A collider without a body wakes whatever touches its old place before it moves, or a
      // sleeping body resting on it would stay hanging in the air.
      if (!s->body) {
        btVector3 mn, mx;
        s->standalone->getCollisionShape()->getAabb(s->standalone->getWorldTransform(), mn, mx);
        WakeTouching(mn, mx);
      }
      PlaceStandalone(*s);
    } else if (s->body && !s->body->shapeDirty) {
      // A solid collider on a child object moved relative to its body, so its place in the
      // compound is out of date and the body has to be built again.
      s->body->shapeDirty = true;
      _rebuild.push_back(s->body);
    }
  }
  _movedColliders.clear();
  for (size_t i = 0; i < _rebuild.size(); ++i) {
    BodyState* b = _rebuild[i];
    // Entries can be stale: the body may be gone (id 0) or already rebuilt directly by
    // DetachCollider, which clears shapeDirty. This also makes duplicate entries harmless.
    if (b->id && b->shapeDirty) RebuildBody(*b);
  }
  _rebuild.clear();
  // Waiting joints are tried again only when RebuildBody has put a body into the world. SyncJoint
  // puts those that still lack a body back on the waiting list.
  if (_bodiesJoined && !_waitingJoints.empty()) {
    for (Ref<Joint>& j : _waitingJoints) _dirtyJoints.push_back(j);
    _waitingJoints.clear();
  }
  _bodiesJoined = false;
  for (size_t i = 0; i < _dirtyJoints.size(); ++i)
    if (Joint* j = _dirtyJoints[i].Get()) SyncJoint(j);
  _dirtyJoints.clear();
  for (BodyState* b : _movedBodies) {
    if (!b->poseQueued || !b->owner) continue;
    b->poseQueued = false;
    if (!b->inWorld) continue;
    // Such a body is given a goal to move to, and the loop over _kinematic below carries it out.
    // The others jump to the new pose without gaining velocity.
    if (b->owner->_isKinematic && b->owner->_kinematicSweep) {
      b->target = PoseOf(b->owner->transform());
      b->hasTarget = true;
    } else {
      SetBodyPose(*b, PoseOf(b->owner->transform()));
    }
  }
  _movedBodies.clear();
  // Kinematic goals: moving the pose but not the interpolation pose lets
  // Bullet derive the body's velocity, so it pushes what it meets.
  for (BodyState* b : _kinematic) {
    if (!b->hasTarget) continue;
    b->hasTarget = false;
    b->movedByTarget = true;
    // The goal is the pose of the object, while Bullet's pose sits at the centre of mass. An
    // unrotated goal at (5, 0, 0) with com (0, 1, 0) puts the Bullet body at (5, 1, 0).
    b->body->setWorldTransform(b->target * btTransform(btQuaternion::getIdentity(), b->com));
    _world->updateSingleAabb(b->body.get());
  }
  RemoveRetired();
  _syncing = false;
}

BodyState* World::FindBody(const Collider* c) const {
  // The search starts at the collider's own object and the nearest body wins. A body that is
  // disabled or not yet registered is passed over, so the collider may belong to one higher up.
  for (const Transform* t = c->transform(); t; t = t->parent()) {
    if (Rigidbody* rb = t->sceneObject()->GetComponent<Rigidbody>())
      if (rb->IsActiveAndEnabled() && rb->_state) return rb->_state;
  }
  return nullptr;
}

void World::SyncBody(Rigidbody* rb) {
  bool want = rb->IsActiveAndEnabled();
  if (want && !rb->_state) RegisterBody(rb);
  if (!want && rb->_state) UnregisterBody(rb->_state, true);
}

// The Bullet body starts with the empty shape and outside the world. RebuildBody, queued below,
// gives it its shapes and adds it, and ApplyMode then sets its real mass and inertia.
void World::RegisterBody(Rigidbody* rb) {
  BodyState* s = NewBodyState(rb);
  rb->_state = s;
  btRigidBody::btRigidBodyConstructionInfo info(rb->_mass, nullptr, &_emptyShape);
  s->body = std::make_unique<btRigidBody>(info);
  s->object = s->body.get();
  s->body->setUserPointer(static_cast<Actor*>(s));
  // Gravity is set for each body in RefreshMaterial. Without this flag Bullet would overwrite it
  // with the world's gravity, even for bodies that use none.
  s->body->setFlags(s->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  s->body->setWorldTransform(PoseOf(rb->transform()));
  s->sleeping = rb->_pendingSleep;
  s->shapeDirty = true;
  _rebuild.push_back(s);
  // Every collider below may now belong to this body.
  std::vector<Collider*> colliders;
  rb->sceneObject()->GetComponentsInChildren(colliders);
  for (Collider* c : colliders) ColliderChanged(c);
}

void World::UnregisterBody(BodyState* b, bool requeueColliders) {
  // Joints go while the Bullet body is still whole, because RemoveJoint wakes both ends. That can
  // put this body back on the awake list, so RemoveAwake must come later.
  RemoveBodyJoints(*b);
  if (b->inWorld) {
    // The bounds Bullet last gave it: its shape may be gone already.
    const btBroadphaseProxy* proxy = b->body->getBroadphaseHandle();
    btVector3 mn = proxy->m_aabbMin, mx = proxy->m_aabbMax;
    // Cleared before the neighbours are woken: this body's proxy is still in the broadphase, so
    // WakeTouching finds it too, and ApplyMode then leaves it alone.
    b->inWorld = false;
    if (b->WakesOnLeave()) WakeTouching(mn, mx);
  }
  RemoveAwake(*b);
  RemoveKinematic(*b);
  if (b->countedSleeping) --_sleepingCount;
  b->countedSleeping = false;
  // From here DetachCollider skips the rebuild after each shape, and WakeTouching passes this body
  // over.
  b->dying = true;
  // A copy is needed because DetachCollider erases from the very lists being walked.
  std::vector<ColliderState*> all;
  all.insert(all.end(), b->shapes.begin(), b->shapes.end());
  all.insert(all.end(), b->triggers.begin(), b->triggers.end());
  all.insert(all.end(), b->wheels.begin(), b->wheels.end());
  for (ColliderState* s : all) {
    // Read before the detach, which clears the state's owner.
    Collider* owner = s->owner;
    DetachCollider(s, false);
    if (requeueColliders && owner) ColliderChanged(owner);
  }
  b->body->setCollisionShape(&_emptyShape);
  // Only an object that still has a proxy needs to be taken out of the world later. A body that
  // never joined, or was frozen, has none and is freed with its state below.
  if (b->body->getBroadphaseHandle()) {
    b->body->setUserPointer(nullptr);
    Retire(std::move(b->body));
  }
  if (b->owner) {
    b->owner->_velocity = Vector3{};
    b->owner->_angularVelocity = Vector3{};
  }
  FreeBodyState(b);
}

void World::SyncCollider(Collider* c) {
  bool want = c->IsActiveAndEnabled();
  if (ColliderState* s = c->_state) {
    // Any difference in shape, body, trigger flag or layer means detaching and attaching afresh.
    // Wheels ignore the trigger flag, since AttachCollider never sets it for them. The collision
    // group is not compared here because GroupChanged handles it.
    bool same = want && !s->reshape && FindBody(c) == s->body &&
                s->trigger == (c->_isTrigger && s->kind != ColliderShape::Kind::Wheel) &&
                s->layerBits == (1u << c->sceneObject()->layer());
    if (same) return;
    DetachCollider(s, true);
  }
  if (want) AttachCollider(c);
}

// A collider ends up in one of three ways: a wheel is only listed, a trigger or a collider without
// a body gets its own collision object, and a solid collider on a body becomes part of that body's
// shape at the next rebuild.
void World::AttachCollider(Collider* c) {
  ColliderShape shape = c->ScaledShape();
  BodyState* body = FindBody(c);
  ColliderState* s = NewColliderState(c);
  c->_state = s;
  s->kind = shape.kind;
  int layer = c->sceneObject()->layer();
  s->layerBits = 1u << layer;
  // A set bit means the layer is accepted: if layer 3 ignores layer 5, a collider on layer 3 has
  // every bit but bit 5.
  s->collidesWith = ~_ignore[layer];
  s->group = c->_collisionGroup;
  if (shape.kind == ColliderShape::Kind::Wheel) {
    s->body = body;
    if (body) body->wheels.push_back(s);
    _wheels.push_back(s);
    return;
  }
  s->trigger = c->_isTrigger;
  if (!BuildShape(*s, shape, body != nullptr)) {
    // The state is kept without a shape, so SyncCollider sees the collider as unchanged and does
    // not try to build it again until something differs.
    s->body = body;
    return;  // nothing to collide with (an empty mesh)
  }
  if (s->shape->isConcave()) _mainThreadRayLayers |= s->layerBits;
  if (s->trigger || !body) {
    s->body = body;
    if (body) body->triggers.push_back(s);
    AddStandalone(*s);
  } else {
    s->body = body;
    body->shapes.push_back(s);
    // shapeDirty keeps the body in the rebuild queue once, so many colliders attached in one Sync
    // cost one rebuild.
    if (!body->shapeDirty) {
      body->shapeDirty = true;
      _rebuild.push_back(body);
    }
  }
}

// Everything that uses the shape must let go of it before ReleaseShape at the end: the standalone
// object here, the body's compound further down.
void World::DetachCollider(ColliderState* s, bool wakeNeighbours) {
  if (s->standalone) {
    if (wakeNeighbours) {
      btVector3 mn, mx;
      s->standalone->getCollisionShape()->getAabb(s->standalone->getWorldTransform(), mn, mx);
      WakeTouching(mn, mx);
    }
    s->standalone->setUserPointer(nullptr);
    // The retired object stays in the world until RemoveRetired, so it must not go on pointing at
    // the shape about to be released. The bounds above are therefore taken first.
    s->standalone->setCollisionShape(&_emptyShape);
    Retire(std::move(s->standalone));
  }
  if (s->kind == ColliderShape::Kind::Wheel) EraseValue(_wheels, s);
  if (BodyState* b = s->body) {
    EraseValue(b->triggers, s);
    EraseValue(b->wheels, s);
    auto it = std::find(b->shapes.begin(), b->shapes.end(), s);
    if (it != b->shapes.end()) {
      if (wakeNeighbours && b->inWorld && s->shape && b->WakesOnLeave()) {
        btVector3 mn, mx;
        // A shape used directly sits at the body's own pose. Inside a compound the child transform
        // has to be added, and the index is checked against the number of children first.
        btTransform childPose = b->body->getWorldTransform();
        if (b->compound && s->childIndex >= 0 && s->childIndex < b->compound->getNumChildShapes())
          childPose = childPose * b->compound->getChildTransform(s->childIndex);
        s->shape->getAabb(childPose, mn, mx);
        WakeTouching(mn, mx);
      }
      // Erased before the rebuild, which reads this list and must leave the shape out.
      b->shapes.erase(it);
      // The body must stop using this shape before it is freed, unless the
      // body goes too (its object is being destroyed): it leaves the world
      // before the next step, and the rebuild would only cost a search of
      // every pair.
      const bool bodyGoes = b->dying || (b->owner && b->owner->IsDestroying());
      if (bodyGoes)
        b->body->setCollisionShape(&_emptyShape);
      else
        RebuildBody(*b);
    }
  }
  ReleaseShape(*s);
  FreeColliderState(s);
}

// Ownership moves to _retired, so pairs and manifolds that refer to the object stay valid until
// RemoveRetired. The index set to 1 is the mark it looks for.
void World::Retire(std::unique_ptr<btCollisionObject> object) {
  object->setUserIndex3(1);
  _retired.push_back(std::move(object));
}

void World::RemoveRetired() {
  if (_retired.empty()) return;
  // One look through the pairs drops every pair of a retired object (and
  // its collision algorithm and contact manifold)...
  struct RetiredPairs final : btOverlapCallback {
    static bool Retired(const btBroadphaseProxy* p) {
      return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex3() == 1;
    }
    bool processOverlap(btBroadphasePair& pair) override {
      // Returning true tells the pair cache to delete the pair.
      return Retired(pair.m_pProxy0) || Retired(pair.m_pProxy1);
    }
  } retired;
  btOverlappingPairCache* pairs = _broadphase->getOverlappingPairCache();
  pairs->processAllOverlappingPairs(&retired, _dispatcher.get());
  // ...so Bullet's removal, which looks for each object's pairs, is shown
  // an empty pair cache.
  _broadphase->SwapPairCache(&_noPairs);
  for (std::unique_ptr<btCollisionObject>& object : _retired) {
    // A rigid body must go through removeRigidBody, which also takes it off Bullet's list of
    // moving bodies.
    if (auto* body = btRigidBody::upcast(object.get()))
      _world->removeRigidBody(body);
    else
      _world->removeCollisionObject(object.get());
  }
  // The real cache has to be back before anything else uses the broadphase. The objects are freed
  // only after they have left the world.
  _broadphase->SwapPairCache(pairs);
  _retired.clear();
}

void World::AddStandalone(ColliderState& s) {
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(s.shape);
  obj->setUserPointer(static_cast<Actor*>(&s));
  // With a body the object is a trigger that rides along and counts as kinematic; without one it
  // is static.
  int flags = s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  obj->setWorldTransform(PoseOf(s.owner->transform()) * s.shapeLocal);
  // Static things never need Bullet's per-step bounds update; a trigger
  // riding on an awake body is kept active so it finds what it touches.
  bool active = s.body && (!s.body->sleeping || s.body->owner->isKinematic());
  obj->forceActivationState(active ? DISABLE_DEACTIVATION : DISABLE_SIMULATION);
  s.standalone = std::move(obj);
  s.object = s.standalone.get();
  _world->addCollisionObject(s.standalone.get());
}

void World::PlaceStandalone(ColliderState& s) {
  s.standalone->setWorldTransform(PoseOf(s.owner->transform()) * s.shapeLocal);
  // The interpolation pose is set as well, so the jump is not read as velocity.
  s.standalone->setInterpolationWorldTransform(s.standalone->getWorldTransform());
  _world->updateSingleAabb(s.standalone.get());
}

// ---- bodies

Vector3 World::AutoCenterOfMass(const Rigidbody* rb) {
  // Gives the mean of the shape centres weighted by volume, in the frame of the body's object. A
  // volume of 1 at x = 0 and one of 3 at x = 4 give x = 12 / 4 = 3.
  btTransform inv = PoseOf(rb->transform()).inverse();
  std::vector<Collider*> colliders;
  rb->sceneObject()->GetComponentsInChildren(colliders);
  btVector3 sum(0, 0, 0);
  float total = 0;
  for (Collider* c : colliders) {
    // Triggers, inactive colliders and those that belong to another body add no mass.
    if (c->isTrigger() || !c->IsActiveAndEnabled() || c->attachedRigidbody() != rb) continue;
    ColliderShape s = c->ScaledShape();
    if (s.kind == ColliderShape::Kind::Wheel) continue;
    float volume = ShapeVolume(s);
    btVector3 local = ToBt(ShapeCenter(s));
    // The centre goes from the collider's frame to the world and from there into the body's frame.
    sum += (inv * (PoseOf(c->transform()) * local)) * volume;
    total += volume;
  }
  return total > 0 ? FromBt(sum / total) : Vector3{};
}

void World::RebuildBody(BodyState& b) {
  // Cleared at the start so that an entry still waiting in _rebuild is skipped by Sync.
  b.shapeDirty = false;
  Rigidbody* rb = b.owner;
  btTransform objectPose = PoseOf(rb->transform());
  btTransform inv = objectPose.inverse();
  // Shapes relative to the body's object, then the centre of mass.
  btVector3 sum(0, 0, 0);
  float total = 0;
  uint32_t layers = 1u << rb->sceneObject()->layer();
  // A body without shapes filters by the layer of its own object. Otherwise the masks are joined
  // from the shapes: shapes on layers 2 and 5 give the layer bits 4 | 32 = 36.
  uint32_t collides = b.shapes.empty() ? ~_ignore[rb->sceneObject()->layer()] : 0;
  if (!b.shapes.empty()) layers = 0;
  int group = b.shapes.empty() ? 0 : b.shapes[0]->group;
  _relScratch.clear();
  for (ColliderState* s : b.shapes) {
    btTransform rel = inv * PoseOf(s->owner->transform()) * s->shapeLocal;
    _relScratch.push_back(rel);
    sum += rel.getOrigin() * s->volume;
    total += s->volume;
    layers |= s->layerBits;
    collides |= s->collidesWith;
    // The body keeps a group only if all its shapes share it. Groups 3, 3 and 4 give 0, and once
    // it is 0 no later shape can bring it back.
    if (s->group != group) group = 0;
  }
  btVector3 com;
  if (rb->_autoCenterOfMass)
    com = total > 0 ? sum / total : btVector3(0, 0, 0);
  else
    com = ToBt(Vector3::Scale(rb->_centerOfMass, rb->transform()->lossyScale()));
  b.com = com;
  b.layerBits = layers;
  b.collidesWith = collides;
  b.group = group;

  // Bullet takes the body's origin as its centre of mass, so the shapes are shifted by -com here
  // and the body's pose by +com below. The two cancel and the shapes stay in place.
  btTransform toCom(btQuaternion::getIdentity(), -com);
  btCollisionShape* shape = &_emptyShape;
  std::unique_ptr<btCompoundShape> compound;
  if (b.shapes.size() == 1) {
    // A lone shape that already lies on the centre of mass, unturned, is used directly without a
    // compound. The absolute value of w is tested because a quaternion and its negative are the
    // same rotation.
    btTransform child = toCom * _relScratch[0];
    bool identity = child.getOrigin().length2() < 1e-12f &&
                    std::fabs(child.getRotation().getW()) > 1.0f - 1e-7f;
    if (identity) {
      shape = b.shapes[0]->shape;
      b.shapes[0]->childIndex = 0;
    }
  }
  if (shape == &_emptyShape && !b.shapes.empty()) {
    // The first argument asks for a bounds tree over the children, made only for more than 8 of
    // them.
    compound =
        std::make_unique<btCompoundShape>(b.shapes.size() > 8, static_cast<int>(b.shapes.size()));
    for (size_t i = 0; i < b.shapes.size(); ++i) {
      compound->addChildShape(toCom * _relScratch[i], b.shapes[i]->shape);
      b.shapes[i]->childIndex = static_cast<int>(i);
    }
    shape = compound.get();
  }
  b.body->setCollisionShape(shape);
  b.compound = std::move(compound);  // frees the previous compound, no longer used

  btTransform pose = objectPose * btTransform(btQuaternion::getIdentity(), com);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  // A frozen body still gets its shape and pose but is not put back into the world.
  if (b.frozen) return;
  if (!b.inWorld) {
    // Joined as a dynamic body, so Bullet lists it among the moving ones.
    b.body->setMassProps(std::max(rb->_mass, 1e-4f), btVector3(1, 1, 1));
    b.body->setCollisionFlags(b.body->getCollisionFlags() &
                              ~btCollisionObject::CF_KINEMATIC_OBJECT);
    _world->addRigidBody(b.body.get());
    b.inWorld = true;
    // Tells Sync to try the waiting joints again.
    _bodiesJoined = true;
    // Must come before the velocities below: it clears them for a sleeping body and, through
    // RefreshMaterial, sets the linear and angular factors they are multiplied by.
    ApplyMode(b);
    if (!rb->_isKinematic) {
      Vector3 v = rb->_velocity, w = rb->_angularVelocity;
      bool moving = v.SqrMagnitude() > 0 || w.SqrMagnitude() > 0 ||
                    rb->_pendingForce.SqrMagnitude() > 0 || rb->_pendingTorque.SqrMagnitude() > 0;
      // A body asked to sleep but given a velocity or a force starts awake, or that push would be
      // lost.
      if (moving && b.sleeping) Wake(b);
      if (!b.sleeping) {
        b.body->setLinearVelocity(ToBt(v) * b.body->getLinearFactor());
        b.body->setAngularVelocity(ToBt(w) * b.body->getAngularFactor());
        b.body->applyCentralForce(ToBt(rb->_pendingForce));
        b.body->applyTorque(ToBt(rb->_pendingTorque));
      }
    }
    // Used up now, so joining the world again later does not apply them a second time.
    rb->_velocity = rb->_angularVelocity = rb->_pendingForce = rb->_pendingTorque = Vector3{};
  } else {
    // The cached contact algorithms were made for the old shape, so they go first. RefreshProxy
    // then finds the pairs again under the new layers and group.
    _world->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
        b.body->getBroadphaseHandle(), _dispatcher.get());
    RefreshProxy(b);
    ApplyMode(b);
    // A body whose solid shapes changed may have lost a support for its
    // neighbours; the body itself keeps the sleep it was asked for (awake,
    // it starts its calm time afresh). A body joining the world wakes
    // nobody, nor does one leaving quietly.
    b.calm = 0;
    if (b.WakesOnLeave()) {
      btVector3 mn, mx;
      b.body->getAabb(mn, mx);
      WakeTouching(mn, mx, &b);
    }
  }
}

// Brings the Bullet body in line with the kinematic and sleeping flags: mass, flags, velocity,
// list membership, the sleeping count and its triggers. Running it again with the same flags
// leaves the lists and the count unchanged.
void World::ApplyMode(BodyState& b) {
  if (!b.inWorld) return;
  Rigidbody* rb = b.owner;
  btRigidBody* body = b.body.get();
  bool kinematic = rb->_isKinematic;
  int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic || b.sleeping) {
    // Infinite mass: the solver treats it as fixed, and Bullet keeps it out of
    // every island, so touching awake bodies cannot keep it awake.
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT |
                            (kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
    body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : DISABLE_SIMULATION);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setGravity(btVector3(0, 0, 0));
  } else {
    // The lower bound keeps a body with zero mass dynamic, as Bullet takes mass 0 for static.
    float mass = std::max(rb->_mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // Bullet's empty shape cannot compute an inertia, so a simple one takes its place: a mass of
    // 10 gives 1 about each axis.
    if (body->getCollisionShape() == &_emptyShape)
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    else
      body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->setCollisionFlags(flags & ~btCollisionObject::CF_STATIC_OBJECT);
    // Bullet's own sleeping is turned off, so a body rests only through PutToSleep.
    body->forceActivationState(DISABLE_DEACTIVATION);
  }
  body->updateInertiaTensor();
  // Must follow setMassProps, because Bullet turns the gravity acceleration into a force using the
  // mass it has at that moment.
  RefreshMaterial(b);
  bool awake = !kinematic && !b.sleeping;
  if (awake)
    AddAwake(b);
  else
    RemoveAwake(b);
  if (kinematic)
    AddKinematic(b);
  else
    RemoveKinematic(b);
  bool counted = !kinematic && b.sleeping;
  // The count changes only when this body's counted state does, so repeated calls cannot count it
  // twice.
  if (counted != b.countedSleeping) _sleepingCount += counted ? 1 : -1;
  b.countedSleeping = counted;
  for (ColliderState* t : b.triggers)
    if (t->standalone)
      t->standalone->forceActivationState(kinematic || awake ? DISABLE_DEACTIVATION
                                                             : DISABLE_SIMULATION);
}

void World::RefreshMaterial(BodyState& b) {
  if (!b.inWorld) return;
  Rigidbody* rb = b.owner;
  btRigidBody* body = b.body.get();
  // Damping depends on the step length, so it is worked out again on each refresh.
  float dt = Time::fixedDeltaTime();
  body->setDamping(DampingFor(rb->_drag, dt), DampingFor(rb->_angularDrag, dt));
  body->setUserIndex2(rb->_yields ? kYieldingBody : 0);
  RigidbodyConstraints c = rb->_constraints;
  body->setLinearFactor(btVector3(HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                  HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                  HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
  body->setAngularFactor(
      btVector3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
  // Kinematic and sleeping bodies keep the zero gravity that ApplyMode gave them.
  if (!rb->_isKinematic && !b.sleeping)
    body->setGravity(rb->_useGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
}

void World::Wake(BodyState& b) {
  // An awake body asked to wake starts its calm time afresh.
  b.calm = 0;
  // This also ends the recursion over the joints: sleeping is cleared before the partners are
  // visited, so in a chain or a ring of jointed bodies each one is woken once.
  if (!b.sleeping) return;
  b.sleeping = false;
  b.preVel.setZero();
  b.preAngVel.setZero();
  ApplyMode(b);
  // Bodies held by joints move together.
  for (JointState* j : b.joints) {
    if (j->a && j->a != &b) Wake(*j->a);
    if (j->b && j->b != &b) Wake(*j->b);
  }
}

void World::PutToSleep(BodyState& b) {
  if (b.sleeping) return;
  b.sleeping = true;
  b.calm = 0;
  ApplyMode(b);
}

// A jump rather than a motion: both poses are set so no velocity comes of it, any waiting
// kinematic goal is dropped, and the standalone triggers are carried along.
void World::SetBodyPose(BodyState& b, const btTransform& objectPose) {
  btTransform pose = objectPose * btTransform(btQuaternion::getIdentity(), b.com);
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.hasTarget = false;
  if (!b.owner->_isKinematic) Wake(b);
  _world->updateSingleAabb(b.body.get());
  for (ColliderState* t : b.triggers)
    if (t->standalone) PlaceStandalone(*t);
}

// awakeSlot is the body's index in _awake, or negative when it is not listed, so adding and
// removing take constant time.
void World::AddAwake(BodyState& b) {
  if (b.awakeSlot >= 0) return;
  b.awakeSlot = static_cast<int>(_awake.size());
  _awake.push_back(&b);
}

void World::RemoveAwake(BodyState& b) {
  if (b.awakeSlot < 0) return;
  // The last body fills the gap, so the order is not kept: removing A from [A, B, C] leaves [C,
  // B]. b's own slot is cleared at the end because b may itself be the last one.
  BodyState* last = _awake.back();
  _awake[static_cast<size_t>(b.awakeSlot)] = last;
  last->awakeSlot = b.awakeSlot;
  _awake.pop_back();
  b.awakeSlot = -1;
}

void World::AddKinematic(BodyState& b) {
  if (b.kinematicSlot >= 0) return;
  b.kinematicSlot = static_cast<int>(_kinematic.size());
  _kinematic.push_back(&b);
}

// Works like RemoveAwake, with a slot of its own.
void World::RemoveKinematic(BodyState& b) {
  if (b.kinematicSlot < 0) return;
  BodyState* last = _kinematic.back();
  _kinematic[static_cast<size_t>(b.kinematicSlot)] = last;
  last->kinematicSlot = b.kinematicSlot;
  _kinematic.pop_back();
  b.kinematicSlot = -1;
}

void World::RefreshProxy(Actor& a) {
  // Pairs were filtered when they were made; make them again under the new rules.
  if (a.object && a.object->getBroadphaseHandle()) _world->refreshBroadphaseProxy(a.object);
}

void World::GroupChanged(Collider* c) {
  ColliderState* s = c->_state;
  s->group = c->_collisionGroup;
  if (s->standalone) {
    RefreshProxy(*s);
  } else if (s->body) {
    // The compound's group follows; the rebuild also makes its pairs again.
    QueueRebuild(*s->body);
  }
}

void World::WakeTouching(const btVector3& aabbMin, const btVector3& aabbMax,
                         const BodyState* except) {
  struct Callback final : btBroadphaseAabbCallback {
    World* world;
    const BodyState* except;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
      auto* a = static_cast<Actor*>(obj->getUserPointer());
      if (a && a->isBody) {
        // Wake touches neither proxies nor bounds, so it can run in the middle of the broadphase's
        // own search.
        auto* b = static_cast<BodyState*>(a);
        // Awake ones too start their calm time afresh: they may have lost a support.
        if (b != except && !b->dying) world->Wake(*b);
      }
      // True keeps the search going to the next proxy.
      return true;
    }
  } cb;
  cb.world = this;
  cb.except = except;
  btVector3 m(kWakeMargin, kWakeMargin, kWakeMargin);
  _broadphase->aabbTest(aabbMin - m, aabbMax + m, cb);
}

void World::Freeze(BodyState& b) {
  if (b.frozen) return;
  Log::Warning("physics: the body of \"" + b.owner->sceneObject()->name() +
               "\" became non-finite and was frozen");
  // Removing the joints wakes this body while it still counts as in the world, so the awake list
  // is cleaned up only afterwards. The joints are queued again and wait in SyncJoint.
  RemoveBodyJoints(b);
  // Taken out directly instead of through Retire, because the state goes on owning the object.
  _world->removeRigidBody(b.body.get());
  b.inWorld = false;
  b.frozen = true;
  RemoveAwake(b);
  RemoveKinematic(b);
  if (b.countedSleeping) --_sleepingCount;
  b.countedSleeping = false;
  b.body->setLinearVelocity(btVector3(0, 0, 0));
  b.body->setAngularVelocity(btVector3(0, 0, 0));
}

void World::SetGravity(const Vector3& g) {
  _gravity = g;
  _world->setGravity(ToBt(g));
  // Sleeping bodies need nothing here: they pick up the new gravity in ApplyMode when they wake.
  for (BodyState* b : _awake) RefreshMaterial(*b);
}

void World::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Layers are bits of a 32-bit mask, so a number outside 0 to 31 has no bit and is ignored.
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    // Kept the same both ways: ignoring 3 and 5 sets bit 5 in _ignore[3] and bit 3 in _ignore[5].
    _ignore[a] |= 1u << b;
    _ignore[b] |= 1u << a;
  } else {
    _ignore[a] &= ~(1u << b);
    _ignore[b] &= ~(1u << a);
  }
  // Rare (set by the content at start): refresh every object's filter.
  for (ColliderState& c : _colliderPool) {
    if (!c.id || !c.owner) continue;
    c.collidesWith = ~_ignore[c.owner->sceneObject()->layer()];
    if (c.standalone) RefreshProxy(c);
  }
  // Runs after the colliders because a body's mask is joined from the fresh masks of its shapes.
  for (BodyState& body : _bodyPool) {
    if (!body.id) continue;
    uint32_t collides = body.shapes.empty() ? ~_ignore[body.owner->sceneObject()->layer()] : 0;
    for (ColliderState* s : body.shapes) collides |= s->collidesWith;
    body.collidesWith = collides;
    if (body.inWorld) RefreshProxy(body);
  }
}

bool World::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (_ignore[a] >> b) & 1u;
}

// ---- joints

void World::SyncJoint(Joint* j) {
  // The old joint is taken down first, so one that held to the world until its connected body came
  // is replaced and not doubled.
  if (j->_state) RemoveJoint(j->_state);
  if (!j->IsActiveAndEnabled()) return;
  Rigidbody* own = j->sceneObject()->GetComponent<Rigidbody>();
  Rigidbody* other = j->connectedBody();
  bool otherMissing = other && !(other->_state && other->_state->inWorld);
  // A joint whose bodies are not in the world yet waits for them; until its
  // connected body comes, it holds to the world.
  if (!own || !own->_state || !own->_state->inWorld || otherMissing) _waitingJoints.emplace_back(j);
  if (!own || !own->_state || !own->_state->inWorld) return;
  BodyState* a = own->_state;
  BodyState* b = otherMissing ? nullptr : (other ? other->_state : nullptr);
  if (b == a) return;

  // Frames: the anchor on A (in A's centre-of-mass frame), and the same world
  // frame seen from B (or from the world).
  btTransform aObject = PoseOf(own->transform());
  btTransform aCom = aObject * btTransform(btQuaternion::getIdentity(), a->com);
  btVector3 anchor = ToBt(Vector3::Scale(j->_anchor, own->transform()->lossyScale()));
  btQuaternion basis = btQuaternion::getIdentity();
  if (auto* cj = dynamic_cast<CharacterJoint*>(j)) {
    // Bullet twists about the frame's x axis and swings about y and z.
    Vector3 x = cj->_axis.Normalized(), y = cj->_swingAxis.Normalized();
    // A unit vector has squared length 1 and a zero one 0, so 0.5 tells them apart.
    if (x.SqrMagnitude() < 0.5f) x = Vector3::Right();
    Vector3 z = Vector3::Cross(x, y).Normalized();
    // The swing axis is missing or parallel to x, so the cross product vanishes. Up stands in for
    // it, or Right when x itself points nearly up or down.
    if (z.SqrMagnitude() < 0.5f)
      z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
    // y is made anew from z and x, so the three axes are at right angles even if the given ones
    // were not.
    y = Vector3::Cross(z, x);
    // Bullet fills the matrix row by row, which makes x, y and z its columns.
    btMatrix3x3 m(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    m.getRotation(basis);
  }
  // Measured from the centre of mass: an anchor at (0, 1, 0) with com (0, 0.25, 0) becomes (0,
  // 0.75, 0).
  btTransform frameA(basis, anchor - a->com);
  btTransform worldFrame = aCom * frameA;
  btTransform frameB = b ? (b->body->getWorldTransform().inverse() * worldFrame) : worldFrame;
  if (b) {
    // Use the transform-based pose of B, which the step is about to take.
    btTransform bCom =
        PoseOf(other->transform()) * btTransform(btQuaternion::getIdentity(), b->com);
    frameB = bCom.inverse() * worldFrame;
  }
  // Without a second body Bullet's shared fixed body takes its place, and frameB is then simply
  // the world frame.
  btRigidBody& rbB = b ? *b->body : btTypedConstraint::getFixedBody();

  auto state = std::make_unique<JointState>();
  state->owner = j;
  state->a = a;
  state->b = b;
  if (auto* cj = dynamic_cast<CharacterJoint*>(j)) {
    auto cone = std::make_unique<btConeTwistConstraint>(*a->body, rbB, frameA, frameB);
    // Bullet's cone twist takes one span for both directions, so the wider limit is used: -20 and
    // 70 give 70 each way.
    float twist = std::max(std::fabs(cj->_lowTwistLimit), std::fabs(cj->_highTwistLimit));
    cone->setLimit(cj->_swing1Limit * SIMD_RADS_PER_DEG, cj->_swing2Limit * SIMD_RADS_PER_DEG,
                   twist * SIMD_RADS_PER_DEG);
    state->constraint = std::move(cone);
  } else {
    state->constraint = std::make_unique<btFixedConstraint>(*a->body, rbB, frameA, frameB);
  }
  // An infinite break force leaves Bullet's own threshold alone. Otherwise the force becomes an
  // impulse for one step: 500 at a step of 0.02 gives 10.
  if (std::isfinite(j->_breakForce))
    state->constraint->setBreakingImpulseThreshold(j->_breakForce * Time::fixedDeltaTime());
  _world->addConstraint(state->constraint.get(), !j->_enableCollision);
  // The bodies and the component hold plain pointers to the state. They stay valid when _joints
  // grows, because only the owning pointer moves.
  a->joints.push_back(state.get());
  if (b) b->joints.push_back(state.get());
  j->_state = state.get();
  _joints.push_back(std::move(state));
  Wake(*a);
  if (b) Wake(*b);
}

// The state is destroyed by the erase at the end, so js must not be used after this call. The
// constraint leaves the world first, and each body drops the joint before it is woken.
void World::RemoveJoint(JointState* js) {
  _world->removeConstraint(js->constraint.get());
  if (js->a) {
    EraseValue(js->a->joints, js);
    Wake(*js->a);
  }
  if (js->b) {
    EraseValue(js->b->joints, js);
    Wake(*js->b);
  }
  if (js->owner) js->owner->_state = nullptr;
  auto it = std::find_if(_joints.begin(), _joints.end(), [&](auto& p) { return p.get() == js; });
  if (it != _joints.end()) _joints.erase(it);
}

void World::RemoveBodyJoints(BodyState& b) {
  // A copy is walked because RemoveJoint erases from b.joints.
  std::vector<JointState*> joints = b.joints;
  for (JointState* js : joints) {
    // Read first, since RemoveJoint frees js.
    Joint* owner = js->owner;
    RemoveJoint(js);
    if (owner) JointChanged(owner);  // made again with what is left
  }
}

}  // namespace rubble::physics_detail
