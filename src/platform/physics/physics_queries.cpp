/*
 * Forwards the static physics calls to the current world, which is looked up anew on each call;
 * without one, setters do nothing and getters and queries return a fixed default. Casts and
 * overlaps build a small Bullet shape on the stack, let the world fill its own hit or overlap
 * list, and copy the answer out of that list. Since those lists belong to the world and are shared
 * by the queries, each result is copied before returning, and these calls must not run on several
 * threads at once. Worker rays go another way, writing straight into the caller's hit.
 */
#include "platform/physics/physics_queries.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world_impl.h"

namespace rubble {
namespace {

using physics_detail::CurrentWorld;
using physics_detail::FromBt;
using physics_detail::ToBt;
using physics_detail::World;

// Returns the number written, not the number found: 5 hits with room for 3 give 3, so a full
// buffer may mean there were more. A negative capacity counts as 0, and results is then not
// touched.
int CopyHits(const World& w, RaycastHit* results, int capacity) {
  int n = std::min(static_cast<int>(w.hits().size()), std::max(capacity, 0));
  for (int i = 0; i < n; ++i) results[i] = w.hits()[static_cast<size_t>(i)];
  return n;
}

// Clamps as CopyHits does. The pointers are copied, not the colliders, so they stay valid only as
// long as the colliders live.
int CopyOverlaps(const World& w, Collider** results, int capacity) {
  int n = std::min(static_cast<int>(w.overlaps().size()), std::max(capacity, 0));
  for (int i = 0; i < n; ++i) results[i] = w.overlaps()[static_cast<size_t>(i)];
  return n;
}

// A capsule between two points as a Bullet shape plus its pose.
struct CapsuleProbe {
  btCapsuleShape shape;
  btTransform pose;
  // Bullet measures a capsule's height between the centres of its two end spheres, so the distance
  // between the points fits as it is. Points (0,0,0) and (0,2,0) with radius 0.5 give height 2,
  // centre (0,1,0) and a total length of 3.
  CapsuleProbe(const Vector3& p0, const Vector3& p1, float radius)
      : shape(std::max(radius, 1e-4f), Vector3::Distance(p0, p1)) {
    Vector3 axis = p1 - p0;
    // Bullet's capsule stands along Y, hence the turn from up to the axis. Points less than about
    // 1e-6 apart give no usable direction; the shape is then nearly a sphere and needs no turn.
    Quaternion rot = axis.SqrMagnitude() > 1e-12f ? Quaternion::FromToRotation(Vector3::Up(), axis)
                                                  : Quaternion::Identity();
    pose = btTransform(ToBt(rot), ToBt((p0 + p1) * 0.5f));
  }
};

// Zero-sized probes become tiny ones: Bullet needs some volume.
float ProbeRadius(float r) {
  // Negative radii end at the same floor: -2 gives 0.0001.
  return std::max(r, 1e-4f);
}
// The sign of an extent is dropped before the floor applies, so (-2, 0, 1) becomes (2, 0.0001, 1).
btVector3 ProbeHalf(const Vector3& h) {
  return {std::max(std::fabs(h.x), 1e-4f), std::max(std::fabs(h.y), 1e-4f),
          std::max(std::fabs(h.z), 1e-4f)};
}

}  // namespace

// With no world running this reports (0, -9.81, 0), whatever was set before.
Vector3 Physics::gravity() {
  World* w = CurrentWorld();
  return w ? w->gravity() : Vector3{0, -9.81f, 0};
}

// Without a world the value is dropped, not kept for the next one.
void Physics::SetGravity(const Vector3& g) {
  if (World* w = CurrentWorld()) w->SetGravity(g);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (World* w = CurrentWorld()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  World* w = CurrentWorld();
  return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

// Triggers count as hit when there is no world to ask.
bool Physics::queriesHitTriggers() {
  World* w = CurrentWorld();
  return !w || w->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (World* w = CurrentWorld()) w->queriesHitTriggers = hit;
}

// The false at the end asks for a single hit where the "All" variants pass true. On a miss, hit
// keeps its old contents, so callers must check the result first.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w || w->RayHits(origin, direction, maxDistance, mask, q, false) == 0) return false;
  hit = w->hits()[0];
  return true;
}

// Runs the same search as the overload above, which leaves the world's hit list overwritten here
// too.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  return w && w->RayHits(origin, direction, maxDistance, mask, q, false) > 0;
}

void Physics::OpenWorkerRays() {
  if (World* w = CurrentWorld()) w->OpenWorkerRays();
}

void Physics::CloseWorkerRays() {
  if (World* w = CurrentWorld()) w->CloseWorkerRays();
}

// Without a world this says yes, and WorkerRaycast then simply reports a miss.
bool Physics::WorkerRaysReach(LayerMask mask) {
  World* w = CurrentWorld();
  return !w || w->WorkerRaysReach(mask);
}

// Passes the caller's hit on to the world and does not read the shared hit list, which several
// threads could not use together.
bool Physics::WorkerRaycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                            float maxDistance, LayerMask mask, QueryTriggerInteraction q,
                            bool exact) {
  World* w = CurrentWorld();
  return w && w->WorkerRay(origin, direction, maxDistance, mask, q, hit, nullptr, exact);
}

// Returns a copy of the world's list, so a later query does not change it.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return {};
  w->RayHits(origin, direction, maxDistance, mask, q, true);
  return w->hits();
}

// The whole search runs whatever the capacity; the buffer size limits only what is copied.
int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, RaycastHit* results,
                             int capacity, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return 0;
  w->RayHits(origin, direction, maxDistance, mask, q, true);
  return CopyHits(*w, results, capacity);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return false;
  btSphereShape sphere(ProbeRadius(radius));
  // A sphere looks the same from every side, so the identity rotation is enough. The shape lives
  // on this stack frame and serves for this call only.
  if (w->SweepHits(sphere, btQuaternion::getIdentity(), origin, direction, maxDistance, mask, q,
                   false) == 0)
    return false;
  hit = w->hits()[0];
  return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius,
                                               const Vector3& direction, float maxDistance,
                                               LayerMask mask, QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return {};
  btSphereShape sphere(ProbeRadius(radius));
  w->SweepHits(sphere, btQuaternion::getIdentity(), origin, direction, maxDistance, mask, q, true);
  return w->hits();
}

// Collects all hits first and cuts the list afterwards, which is how a short buffer comes to hold
// the nearest ones.
int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                RaycastHit* results, int capacity, float maxDistance,
                                LayerMask mask, QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return 0;
  btSphereShape sphere(ProbeRadius(radius));
  w->SweepHits(sphere, btQuaternion::getIdentity(), origin, direction, maxDistance, mask, q, true);
  return CopyHits(*w, results, capacity);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return false;
  // The extents are half sizes: (1, 1, 1) sweeps a box 2 units wide. Unlike the box overlaps
  // below, the casts leave Bullet's default collision margin in place.
  btBoxShape box(ProbeHalf(halfExtents));
  if (w->SweepHits(box, ToBt(orientation), center, direction, maxDistance, mask, q, false) == 0)
    return false;
  hit = w->hits()[0];
  return true;
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return {};
  btBoxShape box(ProbeHalf(halfExtents));
  w->SweepHits(box, ToBt(orientation), center, direction, maxDistance, mask, q, true);
  return w->hits();
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents,
                             const Vector3& direction, RaycastHit* results, int capacity,
                             const Quaternion& orientation, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return 0;
  btBoxShape box(ProbeHalf(halfExtents));
  w->SweepHits(box, ToBt(orientation), center, direction, maxDistance, mask, q, true);
  return CopyHits(*w, results, capacity);
}

// An overlap has no path, so the probe is placed once, at center, and the result is a list of
// colliders without hit points or distances.
std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return {};
  btSphereShape sphere(ProbeRadius(radius));
  w->Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), mask, q);
  return w->overlaps();
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results,
                                   int capacity, LayerMask mask, QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return 0;
  btSphereShape sphere(ProbeRadius(radius));
  w->Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), mask, q);
  return CopyOverlaps(*w, results, capacity);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius,
                                   std::vector<Collider*>& results, LayerMask mask,
                                   QueryTriggerInteraction q) {
  // Cleared before the world is looked up, so that a call without a world leaves an empty list and
  // not the previous answer.
  results.clear();
  World* w = CurrentWorld();
  if (!w) return 0;
  btSphereShape sphere(ProbeRadius(radius));
  w->Overlaps(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), mask, q);
  // Copies into the caller's storage. Returning the world's vector by value, as OverlapSphere
  // does, would need a fresh allocation for each non-empty result.
  results.assign(w->overlaps().begin(), w->overlaps().end());
  return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, LayerMask mask,
                                           QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return {};
  btBoxShape box(ProbeHalf(halfExtents));
  // A Bullet box holds its margin inside its half extents. Setting it to zero keeps the outer size
  // and moves the inner core out to the faces, so edges and corners are not rounded by the margin.
  box.setMargin(0);
  w->Overlaps(box, btTransform(ToBt(orientation), ToBt(center)), mask, q);
  return w->overlaps();
}

int Physics::OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                Collider** results, int capacity, const Quaternion& orientation,
                                LayerMask mask, QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return 0;
  btBoxShape box(ProbeHalf(halfExtents));
  // Must match OverlapBox, or the two could disagree about colliders near the box's edges.
  box.setMargin(0);
  w->Overlaps(box, btTransform(ToBt(orientation), ToBt(center)), mask, q);
  return CopyOverlaps(*w, results, capacity);
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                               float radius, LayerMask mask,
                                               QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return {};
  // The probe owns both shape and pose, so it has to stay alive until Overlaps returns.
  CapsuleProbe probe(point0, point1, radius);
  w->Overlaps(probe.shape, probe.pose, mask, q);
  return w->overlaps();
}

// The points are the centres of the end spheres, so the tested volume reaches one radius beyond
// each of them.
int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    Collider** results, int capacity, LayerMask mask,
                                    QueryTriggerInteraction q) {
  World* w = CurrentWorld();
  if (!w) return 0;
  CapsuleProbe probe(point0, point1, radius);
  w->Overlaps(probe.shape, probe.pose, mask, q);
  return CopyOverlaps(*w, results, capacity);
}

}  // namespace rubble
