#pragma once
// Internals of the physics world. Only the physics sources include this file:
// Bullet's types stay behind it.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/math/layer_mask.h"
#include "platform/physics/broadphase.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/island_solver.h"
#include "platform/physics/joint.h"
#include "platform/physics/pair_table.h"
#include "platform/physics/parallel_dispatcher.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/slot_pool.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace rubble::physics_detail {

inline btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform PoseOf(const Transform* t) {
  return btTransform(ToBt(t->rotation()), ToBt(t->position()));
}

struct BodyState;

// A mesh shape shared by every collider using the same mesh at the same scale.
struct SharedShape {
  std::shared_ptr<const Mesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  btVector3 centroid{0, 0, 0};
  std::vector<btVector4> facePlanes;  // a hull's, for the near-miss tests
  float volume = 0;
  int users = 0;
  std::tuple<const Mesh*, bool, float, float, float> key;
};
using SharedShapeKey = std::tuple<const Mesh*, bool, float, float, float>;

// Something Bullet knows as one collision object: a body, or a collider on its own.
struct Actor {
  bool isBody = false;
  btCollisionObject* object = nullptr;
  uint32_t layerBits = 0;     // layers of its colliders
  uint32_t collidesWith = 0;  // layers its colliders collide with
  int group = 0;              // collision group shared by its colliders (0: none)
};

struct ColliderState : Actor {
  Collider* owner = nullptr;
  uint32_t id = 0;  // registration order; 0 while the slot is free
  ColliderShape::Kind kind = ColliderShape::Kind::Box;
  btCollisionShape* shape = nullptr;  // null for wheels
  std::unique_ptr<btCollisionShape> ownShape;
  SharedShape* shared = nullptr;
  btTransform shapeLocal = btTransform::getIdentity();  // shape pose in the object's frame
  float volume = 0;
  BodyState* body = nullptr;
  int childIndex = -1;                            // in the body's compound
  std::unique_ptr<btCollisionObject> standalone;  // static collider or trigger
  bool trigger = false;
  bool poseQueued = false;
  bool reshape = false;  // a shape parameter changed: build it again
  uint32_t queryStamp = 0;
  // The callbacks someone on the collider's objects takes (low half), as
  // worked out in the step in the high half (contact collection asks it of
  // every pair, on the worker threads too: read and written atomically).
  alignas(8) uint64_t heard = 0;
};

struct JointState {
  Joint* owner = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyState* a = nullptr;
  BodyState* b = nullptr;
};

// An awake body's pose and speeds after a step, as the write-back reads
// them (on the worker threads) before it places the bodies' transforms.
struct PoseRead {
  uint32_t step = 0;  // the step it was read after
  bool finite = true;
  bool slow = false;    // under both sleep thresholds
  bool capped = false;  // spinning faster than its limit: `spin` is the capped speed
  bool placed = false;  // its transform is placed already
  btVector3 spin{0, 0, 0};
  Vector3 position;
  Quaternion rotation;
  Transform* transform = nullptr;
};

struct BodyState : Actor {
  Rigidbody* owner = nullptr;
  uint32_t id = 0;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderState*> shapes;  // solid colliders, in compound order
  std::vector<ColliderState*> triggers;
  std::vector<ColliderState*> wheels;
  std::vector<JointState*> joints;
  btVector3 com{0, 0, 0};  // centre of mass in the object's (unscaled) frame
  bool inWorld = false;
  bool shapeDirty = true;
  bool sleeping = false;
  bool frozen = false;
  bool poseQueued = false;
  bool countedSleeping = false;
  bool dying = false;  // being unregistered: its colliders leave without a rebuild
  bool hasTarget = false;
  bool movedByTarget = false;
  btTransform target = btTransform::getIdentity();  // kinematic MovePosition goal (object frame)
  float calm = 0;
  int awakeSlot = -1;
  int kinematicSlot = -1;
  btVector3 preVel{0, 0, 0}, preAngVel{0, 0, 0};
  PoseRead pose;
  bool WakesOnLeave() const { return !owner || owner->wakesNeighboursOnLeave(); }
  btTransform ObjectPose() const {
    return body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -com);
  }
};

enum class EventKind : uint8_t { Enter, Stay, Exit };

struct ContactEvent {
  EventKind kind = EventKind::Enter;
  bool trigger = false;
  Ref<Collider> a, b;
  int firstContact = 0, contactCount = 0;  // into World::_contacts, as A sees them
  btVector3 impulse{0, 0, 0};              // on A
  btVector3 relativeVelocity{0, 0, 0};     // of B relative to A
};

// A manifold with contact points as the contact collection reads it: the
// pair it touches, A being the collider with the lower id.
struct TouchingManifold {
  btPersistentManifold* manifold = nullptr;
  ColliderState* a = nullptr;
  ColliderState* b = nullptr;
  uint64_t key = 0;  // the pair's, in the pair table
  int points = 0;
  bool swapped = false;  // A is Bullet's body 1
  bool trigger = false;
  // Both sides were asleep or static: nothing else was read.
  bool dormant = false;
  // Two bodies, one or both of them asleep: a contact may wake one.
  bool sleeper = false;
  // The callbacks someone on A's or B's objects takes; -1 when not known yet.
  int heard = -1;
};

class World {
 public:
  World();
  ~World();

  // Component hooks.
  void ColliderChanged(Collider* c);
  void ColliderMoved(Collider* c);
  void ColliderDestroyed(Collider* c);
  void BodyChanged(Rigidbody* b);
  void BodyMoved(Rigidbody* b);
  void BodyDestroyed(Rigidbody* b);
  void JointChanged(Joint* j);
  void JointDestroyed(Joint* j);
  bool writingBack() const { return _writingBack; }

  // Rigidbody services (body already in the world).
  void ApplyMode(BodyState& b);
  void Wake(BodyState& b);
  void PutToSleep(BodyState& b);
  void RefreshMaterial(BodyState& b);  // drag, gravity, constraints
  void SetBodyPose(BodyState& b, const btTransform& objectPose);
  void QueueRebuild(BodyState& b) {
    if (b.shapeDirty) return;
    b.shapeDirty = true;
    _rebuild.push_back(&b);
  }
  void RefreshProxy(Actor& a);
  void GroupChanged(Collider* c);
  void WakeTouching(const btVector3& aabbMin, const btVector3& aabbMax,
                    const BodyState* except = nullptr);
  Vector3 ClosestPointOn(const Collider* c, const Vector3& p);
  // Volume-weighted centre of the body's solid colliders, in its object's unscaled frame.
  static Vector3 AutoCenterOfMass(const Rigidbody* rb);
  BodyState* FindBody(const Collider* c) const;

  // Applies the changes made since the last call (not inside callbacks).
  void Sync();
  void Step(float dt);
  // Swaps in a fresh constraint solver, whose pools start empty again.
  void ReleaseSolverPools();

  Vector3 gravity() const { return _gravity; }
  void SetGravity(const Vector3& g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool queriesHitTriggers = true;
  PhysicsSettings settings;
  int activeBodies() const { return static_cast<int>(_awake.size() + _kinematic.size()); }
  int sleepingBodies() const { return _sleepingCount; }
  int steps() const { return _stepIndex; }
  int trackedPairs() const { return _world->getPairCache()->getNumOverlappingPairs(); }
  int contactBlocks() const { return static_cast<int>(_gatheredBlocks); }
  const ParallelDispatcher& dispatcher() const { return *_dispatcher; }
  int placedAsRead() const { return _placedAsRead; }
  const IslandSolver& solver() const { return *_solver; }

  // Queries: hits go to the scratch buffers, sorted.
  int RayHits(const Vector3& origin, const Vector3& dir, float maxDistance, LayerMask mask,
              QueryTriggerInteraction q, bool all, const Actor* exclude = nullptr);
  int SweepHits(const btConvexShape& shape, const btQuaternion& rot, const Vector3& origin,
                const Vector3& dir, float maxDistance, LayerMask mask, QueryTriggerInteraction q,
                bool all);
  int Overlaps(btCollisionShape& shape, const btTransform& pose, LayerMask mask,
               QueryTriggerInteraction q);
  const std::vector<RaycastHit>& hits() const { return _hits; }
  const std::vector<Collider*>& overlaps() const { return _overlaps; }
  bool HitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  }
  // Rays from the engine's worker threads (worker_rays.cpp): Open applies
  // the changes made so far; until Close, WorkerRay may run on several
  // threads at once.
  void OpenWorkerRays();
  void CloseWorkerRays() { _workerRaysOpen = false; }
  bool WorkerRaysReach(LayerMask mask) const {
    return _workerRaysOpen && (mask.value & _mainThreadRayLayers) == 0;
  }
  // `exact`: boxes too by Bullet's own cast, so that the hit is the very one
  // RayHits finds; `exclude` as for RayHits.
  bool WorkerRay(const Vector3& origin, const Vector3& dir, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction q, RaycastHit& hit, const Actor* exclude = nullptr,
                 bool exact = false) const;

  // The collider behind a hit on `object` (child `index` of a compound).
  ColliderState* ColliderAt(const btCollisionObject* object, int index) const;
  bool PassesQuery(const ColliderState& c, LayerMask mask, bool hitTriggers) const;

 private:
  friend class OverlapFilter;
  ColliderState* NewColliderState(Collider* c);
  void FreeColliderState(ColliderState* s);
  BodyState* NewBodyState(Rigidbody* b);
  void FreeBodyState(BodyState* s);

  void SyncBody(Rigidbody* b);
  void SyncCollider(Collider* c);
  void RegisterBody(Rigidbody* b);
  void UnregisterBody(BodyState* b, bool queueColliders);
  void AttachCollider(Collider* c);
  void DetachCollider(ColliderState* s, bool wakeNeighbours);
  // An object leaving Bullet's world goes at the next sync or step, with all
  // the others that left since: Bullet's own removal looks through every
  // tracked pair twice for each object, a removal of many pieces at once
  // (merged rubble, a scene's end) once for them all. Until then it is in
  // the world but nothing's: no actor, no shape, seen by no query or pair.
  void Retire(std::unique_ptr<btCollisionObject> object);
  void RemoveRetired();
  bool BuildShape(ColliderState& s, const ColliderShape& shape, bool asBodyPart);
  SharedShape* AcquireMeshShape(const ColliderShape& shape, bool convex);
  void ReleaseShape(ColliderState& s);
  void RebuildBody(BodyState& b);
  void AddStandalone(ColliderState& s);
  void PlaceStandalone(ColliderState& s);
  void SyncJoint(Joint* j);
  void RemoveJoint(JointState* j);
  void RemoveBodyJoints(BodyState& b);
  void AddAwake(BodyState& b);
  void RemoveAwake(BodyState& b);
  void AddKinematic(BodyState& b);
  void RemoveKinematic(BodyState& b);
  void Freeze(BodyState& b);

  void RunWheels(float dt);
  void CastWheelRays();
  struct WheelRay;
  void PushTyre(ColliderState& wheel, const WheelRay& ray, float dt);
  void WriteBack(float dt);
  // Reads the body's pose and speeds after the step into its `pose` and,
  // with `place`, places its transform there when that writes the
  // transform alone (Transform::PoseFromPhysicsStaysHere): it touches
  // nothing of other bodies, so the workers read and place theirs at once.
  void ReadPose(BodyState& b, uint32_t step, bool place);
  void CollectContacts();
  // Reads every manifold with contact points into _gathered, on the workers.
  void GatherContacts();
  // What the contact collection needs of a manifold whose bodies are not
  // both dormant; false when it makes no contact. Reads only.
  bool ReadManifold(btPersistentManifold* manifold, TouchingManifold& t) const;
  // Tells the pair's begin or stay, wakes a sleeper it runs into and makes the event.
  void TakeContact(const TouchingManifold& t, uint32_t step);
  // Ends the pair in `slot` unless both sides still exist and are dormant;
  // true when another pair moved into the slot.
  bool EndIfGone(size_t slot);
  void DeliverEvents();
  void Deliver(SceneObject* to, Rigidbody* body, const ContactEvent& e, Collider* other, bool flip);

  // Bullet, in creation order (destroyed in reverse).
  std::unique_ptr<btDefaultCollisionConfiguration> _config;
  std::unique_ptr<ParallelDispatcher> _dispatcher;
  std::unique_ptr<Broadphase> _broadphase;
  std::unique_ptr<IslandSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<btOverlapFilterCallback> _filter;
  btEmptyShape _emptyShape;  // bodies without colliders
  std::vector<std::unique_ptr<btCollisionObject>> _retired;
  btNullPairCache _noPairs;  // stands in for the pair cache while retired objects go
  std::vector<btTransform> _relScratch;

  Vector3 _gravity{0, -9.81f, 0};
  uint32_t _ignore[32] = {};  // bit b of row a: layers a and b do not collide
  // Layers that have held a shape whose ray test writes Bullet's shared
  // statistics (triangle meshes): the workers never cast against them.
  uint32_t _mainThreadRayLayers = 0;
  bool _workerRaysOpen = false;

  SlotPool<ColliderState> _colliderPool;
  SlotPool<BodyState> _bodyPool;
  std::vector<std::unique_ptr<JointState>> _joints;
  std::map<SharedShapeKey, std::unique_ptr<SharedShape>> _sharedShapes;
  uint32_t _nextColliderId = 1;
  uint32_t _nextBodyId = 1;

  std::vector<Ref<Rigidbody>> _dirtyBodies;
  std::vector<Ref<Collider>> _dirtyColliders;
  std::vector<Ref<Joint>> _dirtyJoints;
  std::vector<Ref<Joint>> _waitingJoints;
  bool _bodiesJoined = false;
  std::vector<BodyState*> _rebuild;
  std::vector<BodyState*> _movedBodies;
  std::vector<ColliderState*> _movedColliders;
  std::vector<BodyState*> _awake;
  std::vector<BodyState*> _kinematic;
  std::vector<ColliderState*> _wheels;
  // Each wheel's ray down this step, in the order of _wheels.
  struct WheelRay {
    Vector3 origin, down;
    float length = 0;
    LayerMask mask;
    bool cast = false, hit = false;
    RaycastHit ground;
  };
  std::vector<WheelRay> _wheelRays;
  int _sleepingCount = 0;

  PairTable _pairs;
  std::vector<uint64_t> _seen, _prevSeen;  // pairs touching this step and the last
  size_t _sweep = 0;
  // Touching manifolds, a list per block of Bullet's manifolds, in its order.
  std::vector<std::vector<TouchingManifold>> _gathered;
  size_t _gatheredBlocks = 0;
  int _placedAsRead = 0;  // bodies whose transforms ReadPose placed in the last step
  std::vector<ContactEvent> _events;
  std::vector<ContactPoint> _contacts;
  std::vector<Behaviour*> _receivers;
  uint32_t _stepIndex = 0;
  bool _locked = false;
  bool _writingBack = false;
  bool _syncing = false;
  uint32_t _queryStamp = 0;
  std::vector<RaycastHit> _hits;
  std::vector<std::pair<uint32_t, RaycastHit>> _hitScratch;
  std::vector<ColliderState*> _overlapScratch;
  std::vector<Collider*> _overlaps;
};

// The world of the running engine's PhysicsWorld, or null.
World* CurrentWorld();

// Shape helpers shared by the world and the components (no Bullet state needed).
float ShapeVolume(const ColliderShape& s);
// Centre of the shape in its object's unscaled frame (mesh shapes: their bounds' centre).
Vector3 ShapeCenter(const ColliderShape& s);
// Local box of the shape in its object's unscaled frame.
Bounds ShapeLocalBounds(const ColliderShape& s);

// A ray is cast a hair further than asked (the exact cast does not see a
// surface the ray ends on) and keeps what lies within its length.
inline constexpr float kRayEndSlack = 1e-3f;
inline constexpr float kRayEndTolerance = 1e-4f;

// What a query may hit: colliders of the mask's layers (triggers if asked), never `exclude`
// or its colliders.
struct QueryFilter {
  const World* world;
  LayerMask mask;
  bool triggers;
  const Actor* exclude;
  bool Accepts(const btBroadphaseProxy* proxy) const {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* a = static_cast<const Actor*>(obj->getUserPointer());
    if (!a || a == exclude) return false;
    if (!a->isBody) {
      auto* c = static_cast<const ColliderState*>(a);
      if (exclude && c->body == exclude) return false;
      return world->PassesQuery(*c, mask, triggers);
    }
    return (a->layerBits & mask.value) != 0;
  }
};

}  // namespace rubble::physics_detail
