// Rays cast from the engine's worker threads. Bullet here is built without
// its thread support, and its world's ray query walks the broadphase with
// one stack shared by every caller, so these rays walk it with a stack of the
// calling thread's own (Broadphase::WalkRay) and test what they meet with
// code that writes nothing shared: boxes by
// their slabs, other convex shapes by Bullet's convex cast (all of its state
// on the stack), compounds child by child. Triangle meshes, whose ray walk
// keeps a global statistic, are left to the main thread (WorkerRaysReach).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/physics_world_impl.h"

namespace rubble::physics_detail {
namespace {

enum class BoxHit { Miss, Hit, Inside };

// The ray from `a` to `b` (in the box's frame) against the box of half
// extents `h`: the fraction where it enters and the face's normal.
BoxHit RayBox(const btVector3& h, const btVector3& a, const btVector3& b, btScalar& fraction,
              btVector3& normal) {
  const btVector3 d = b - a;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -h[i] || a[i] > h[i]) return BoxHit::Miss;
      continue;
    }
    btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
    btScalar s = -1;  // moving up the axis, the ray enters through the lower face
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      side = s;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return BoxHit::Miss;
  }
  if (axis < 0) return BoxHit::Inside;
  fraction = enter;
  normal.setZero();
  normal[axis] = side;
  return BoxHit::Hit;
}

// Keeps the nearest fraction Bullet's cast reports.
struct Nearest final : btCollisionWorld::RayResultCallback {
  btVector3 normal{0, 0, 1};
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    (void)normalInWorld;  // the convex cast reports its normal in world space
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Takes the proxies the broadphase's ray walk hands on and keeps the nearest
// hit.
struct Walk final : btBroadphaseRayCallback {
  const World* world = nullptr;
  QueryFilter filter{};
  btVector3 from, to;
  btScalar best = 1;  // the nearest hit's fraction so far
  btVector3 bestNormal{0, 0, 1};
  const ColliderState* bestCollider = nullptr;
  bool exact = false;  // boxes too by Bullet's cast

  bool process(const btBroadphaseProxy* proxy) override {
    if (!filter.Accepts(proxy)) return true;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        Test(object, i, compound->getChildShape(i),
             object->getWorldTransform() * compound->getChildTransform(i));
      return true;
    }
    Test(object, -1, shape, object->getWorldTransform());
    return true;
  }

  void Test(const btCollisionObject* object, int child, const btCollisionShape* shape,
            const btTransform& pose) {
    const ColliderState* c = world->ColliderAt(object, child);
    if (!c || !world->PassesQuery(*c, filter.mask, filter.triggers)) return;
    btScalar fraction = 1;
    btVector3 normal;
    bool hit = false;
    BoxHit box = BoxHit::Inside;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE && !exact) {
      box = RayBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                   pose.invXform(from), pose.invXform(to), fraction, normal);
      hit = box == BoxHit::Hit;
      if (hit) normal = pose.getBasis() * normal;
    }
    if (box == BoxHit::Inside && !shape->isConcave()) {
      // A ray from inside a box, and every other convex shape: Bullet's cast.
      Nearest nearest;
      nearest.m_closestHitFraction = best;
      nearest.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                      btTransform(btQuaternion::getIdentity(), to),
                                      const_cast<btCollisionObject*>(object), shape, pose, nearest);
      hit = nearest.hasHit();
      fraction = nearest.m_closestHitFraction;
      normal = nearest.normal;
    }
    if (!hit || fraction > best) return;
    if (fraction == best && bestCollider && bestCollider->id < c->id) return;
    best = fraction;
    bestNormal = normal;
    bestCollider = c;
  }
};

}  // namespace

void World::OpenWorkerRays() {
  Sync();
  _workerRaysOpen = true;
}

bool World::WorkerRay(const Vector3& origin, const Vector3& dir, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction q, RaycastHit& hit, const Actor* exclude,
                      bool exact) const {
  Vector3 n = dir.Normalized();
  if (!_workerRaysOpen || n.SqrMagnitude() == 0 || !(maxDistance > 0) || !origin.IsFinite())
    return false;
  maxDistance = std::min(maxDistance, Physics::kInfinity);
  const float castLength = maxDistance + kRayEndSlack;
  Walk walk;
  walk.world = this;
  walk.filter = {this, mask, HitsTriggers(q), exclude};
  walk.exact = exact;
  walk.from = ToBt(origin);
  walk.to = ToBt(origin + n * castLength);
  // The walk's per-axis inverse and signs, as Bullet's own ray query makes them.
  const btVector3 d = ToBt(n);
  walk.m_rayDirectionInverse = {d[0] == 0 ? BT_LARGE_FLOAT : 1 / d[0],
                                d[1] == 0 ? BT_LARGE_FLOAT : 1 / d[1],
                                d[2] == 0 ? BT_LARGE_FLOAT : 1 / d[2]};
  for (int i = 0; i < 3; ++i) walk.m_signs[i] = walk.m_rayDirectionInverse[i] < 0;
  walk.m_lambda_max = castLength;
  // A stack of the calling thread's own: it stops allocating once grown.
  thread_local btNodeStack stack;
  _broadphase->WalkRay(walk.from, walk.to, walk, stack, mask.value);
  if (!walk.bestCollider || walk.best * castLength > maxDistance + kRayEndTolerance) return false;
  hit = RaycastHit{};
  hit.collider = walk.bestCollider->owner;
  hit.point = FromBt(walk.from.lerp(walk.to, walk.best));
  hit.normal = FromBt(walk.bestNormal.normalized());
  hit.distance = walk.best * castLength;
  return true;
}

}  // namespace rubble::physics_detail
