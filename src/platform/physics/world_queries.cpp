// Ray, sweep and overlap queries against the Bullet world.
#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/physics_world_impl.h"
#include "platform/scene/scene_object.h"

namespace rubble::physics_detail {
namespace {

// A compound's child index comes as the "triangle" of a part -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
  // A mesh triangle or a plain shape gives -1, so a triangle's number is never mistaken for a
  // child's. ColliderAt refuses -1 for a compound and ignores the index when there is only one
  // collider to choose.
  return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// Records a hit: every one when all are wanted (true: the cast goes on as
// far as before), else only the nearest so far (false: the cast shortens).
bool KeepHit(std::vector<std::pair<uint32_t, RaycastHit>>& out, bool all, uint32_t id,
             const RaycastHit& hit) {
  if (all) {
    out.emplace_back(id, hit);
    return true;
  }
  // In this mode the list never holds more than one entry. The comparison is strict, so of two
  // hits at the same distance the one reported first stays.
  if (out.empty())
    out.emplace_back(id, hit);
  else if (hit.distance < out.front().second.distance)
    out.front() = {id, hit};
  return false;
}

}  // namespace

// Asked per collider once a hit is known, on top of the filter's test of the broadphase proxy: the
// children of a compound share one proxy, yet each may have its own layer and trigger flag.
bool World::PassesQuery(const ColliderState& c, LayerMask mask, bool hitTriggers) const {
  return c.owner && mask.Contains(c.owner->sceneObject()->layer()) && (!c.trigger || hitTriggers);
}

// Leaves the hits in _hits, nearest first, and returns their number. The next ray or sweep clears
// that list, so read it at once, as CastWheelRays does with _hits[0]. Casts share _hits and
// _hitScratch and so must not run side by side. A wheel passes its own car as the excluded actor.
int World::RayHits(const Vector3& origin, const Vector3& dir, float maxDistance, LayerMask mask,
                   QueryTriggerInteraction q, bool all, const Actor* exclude) {
  Sync();
  _hits.clear();
  _hitScratch.clear();
  Vector3 n = dir.Normalized();
  // Written as a negated comparison so that a NaN length is turned away as well as zero and
  // negative ones. The lists are already cleared, so a refused query leaves no old hits behind.
  if (n.SqrMagnitude() == 0 || !(maxDistance > 0) || !origin.IsFinite()) return 0;
  maxDistance = std::min(maxDistance, Physics::kInfinity);
  struct Callback final : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    World* world;
    bool all;
    float maxDistance, castLength;
    btVector3 from, to;
    std::vector<std::pair<uint32_t, RaycastHit>>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
      ColliderState* c = world->ColliderAt(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
      // Handing back the unchanged fraction keeps the cast's reach, so a collider behind a
      // rejected one can still be found.
      if (!c || !world->PassesQuery(*c, filter.mask, filter.triggers)) return m_closestHitFraction;
      if (r.m_hitFraction * castLength > maxDistance + kRayEndTolerance)
        return m_closestHitFraction;
      btVector3 normal =
          normalInWorld ? r.m_hitNormalLocal
                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      RaycastHit hit;
      hit.collider = c->owner;
      hit.point = FromBt(from.lerp(to, r.m_hitFraction));
      hit.normal = FromBt(normal.normalized());
      // The fraction is of the lengthened cast, hence castLength and not maxDistance. The result
      // may therefore exceed maxDistance by up to kRayEndTolerance.
      hit.distance = r.m_hitFraction * castLength;
      if (KeepHit(*out, all, c->id, hit)) return m_closestHitFraction;
      // Shortens the rest of the cast: with a cast length of 20, a hit at fraction 0.25 lies at 5,
      // and Bullet can skip whatever is farther.
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      return r.m_hitFraction;
    }
  } cb;
  cb.filter = {this, mask, HitsTriggers(q), exclude};
  cb.world = this;
  cb.all = all;
  cb.maxDistance = maxDistance;
  // The exact cast (the approximate default misses long boxes by tenths of a
  // unit) does not see a surface the ray ends on: it casts a hair further and
  // keeps what lies within the ray's length.
  cb.castLength = maxDistance + kRayEndSlack;
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + n * cb.castLength);
  cb.out = &_hitScratch;
  cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  _world->rayTest(cb.from, cb.to, cb);
  // Bullet reports hits in the order it visits objects, so equal distances are settled by collider
  // id to keep the result repeatable.
  std::sort(_hitScratch.begin(), _hitScratch.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                  : x.first < y.first;
  });
  for (auto& [id, hit] : _hitScratch) _hits.push_back(hit);
  return static_cast<int>(_hits.size());
}

// Works as RayHits does and fills the same _hits, but moves a convex shape, excludes no actor and
// casts exactly maxDistance, without the extra length.
int World::SweepHits(const btConvexShape& shape, const btQuaternion& rot, const Vector3& origin,
                     const Vector3& dir, float maxDistance, LayerMask mask,
                     QueryTriggerInteraction q, bool all) {
  Sync();
  _hits.clear();
  _hitScratch.clear();
  Vector3 n = dir.Normalized();
  if (n.SqrMagnitude() == 0 || !(maxDistance > 0) || !origin.IsFinite()) return 0;
  maxDistance = std::min(maxDistance, Physics::kInfinity);
  struct Callback final : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    World* world;
    bool all;
    float maxDistance;
    std::vector<std::pair<uint32_t, RaycastHit>>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
      ColliderState* c = world->ColliderAt(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
      if (!c || !world->PassesQuery(*c, filter.mask, filter.triggers)) return m_closestHitFraction;
      btVector3 normal = normalInWorld ? r.m_hitNormalLocal
                                       : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                             r.m_hitNormalLocal;
      RaycastHit hit;
      hit.collider = c->owner;
      // Despite its name, Bullet gives this point in world space for convex sweeps, so it needs no
      // transform, unlike the normal.
      hit.point = FromBt(r.m_hitPointLocal);
      hit.normal = FromBt(normal.normalized());
      // This is how far the shape travelled, not how far the touched point is: a sphere of radius
      // 1 swept 10 units at a wall 6 away stops at fraction 0.5, giving distance 5.
      hit.distance = r.m_hitFraction * maxDistance;
      if (KeepHit(*out, all, c->id, hit)) return m_closestHitFraction;
      m_closestHitFraction = r.m_hitFraction;
      return r.m_hitFraction;
    }
  } cb;
  cb.filter = {this, mask, HitsTriggers(q), nullptr};
  cb.world = this;
  cb.all = all;
  cb.maxDistance = maxDistance;
  cb.out = &_hitScratch;
  // Both ends have the same rotation, so the shape slides without turning.
  btTransform from(rot, ToBt(origin)), to(rot, ToBt(origin + n * maxDistance));
  _world->convexSweepTest(&shape, from, to, cb);
  std::sort(_hitScratch.begin(), _hitScratch.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                  : x.first < y.first;
  });
  // A collider may be reported once per touching child or triangle: keep its nearest.
  for (auto& [id, hit] : _hitScratch) {
    // The list is sorted by now, so the first entry of a collider is its nearest: A at 2, B at 3,
    // A at 4 becomes A at 2, B at 3.
    bool seen = false;
    for (const RaycastHit& h : _hits) seen = seen || h.collider == hit.collider;
    if (!seen) _hits.push_back(hit);
  }
  return static_cast<int>(_hits.size());
}

// Leaves each overlapping collider once in _overlaps, ordered by id, and returns their number. The
// next overlap query clears the list.
int World::Overlaps(btCollisionShape& shape, const btTransform& pose, LayerMask mask,
                    QueryTriggerInteraction q) {
  Sync();
  _overlaps.clear();
  _overlapScratch.clear();
  // A new stamp makes the marks of earlier queries stale at once, with no need to reset every
  // collider.
  ++_queryStamp;
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  struct Callback final : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    World* world;
    const btCollisionObject* probe;
    uint32_t stamp;
    std::vector<ColliderState*>* out;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      // The probe may be on either side of the pair, and the other side's m_index names the child
      // when it is a compound.
      const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
      // Bullet also reports points that are merely close: a gap of 0.01 is dropped, while 0 or
      // -0.02 counts as overlap.
      if (cp.getDistance() > 0) return 0;
      ColliderState* c = world->ColliderAt(other->getCollisionObject(), other->m_index);
      if (!c || c->queryStamp == stamp || !world->PassesQuery(*c, filter.mask, filter.triggers))
        return 0;
      c->queryStamp = stamp;
      out->push_back(c);
      return 0;
    }
  } cb;
  cb.filter = {this, mask, HitsTriggers(q), nullptr};
  cb.world = this;
  cb.probe = &probe;
  cb.stamp = _queryStamp;
  cb.out = &_overlapScratch;
  _world->contactTest(&probe, cb);
  std::sort(_overlapScratch.begin(), _overlapScratch.end(),
            [](const ColliderState* x, const ColliderState* y) { return x->id < y->id; });
  // PassesQuery let through only colliders with an owner, so no null gets into the result.
  for (ColliderState* c : _overlapScratch) _overlaps.push_back(c->owner);
  return static_cast<int>(_overlaps.size());
}

}  // namespace rubble::physics_detail
