#pragma once
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/layer_mask.h"
#include "platform/math/quaternion.h"
#include "platform/physics/raycast_hit.h"

namespace rubble {

class Collider;

// Whether a query hits trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// The game's face of the running physics world (see PhysicsWorld). Every
// query sees the world as of the last step plus the changes made since
// (objects added, moved or removed outside a callback). Disabled colliders
// and wheels are never hit.
//
// Order of results:
// - ray, sphere and box casts ("All" and "NonAlloc"): nearest first, ties by
//   the order in which the colliders joined the world; a full buffer keeps
//   the nearest hits;
// - overlaps: by the order in which the colliders joined the world (stable
//   from step to step); a full buffer keeps the first ones.
class Physics {
 public:
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // The layer collision matrix: ignoring is symmetric and also keeps
  // triggers of those layers from seeing each other.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
      LayerMask mask = LayerMask::All(),
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, RaycastHit* results,
                             int capacity, float maxDistance = kInfinity,
                             LayerMask mask = LayerMask::All(),
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = LayerMask::All(),
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, q);
  }
  static int RaycastNonAlloc(const Ray& ray, RaycastHit* results, int capacity,
                             float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    return RaycastNonAlloc(ray.origin, ray.direction, results, capacity, maxDistance, mask, q);
  }

  // Rays for the engine's worker threads (particle collisions). Between
  // OpenWorkerRays (on the main thread: it applies the changes made so far)
  // and CloseWorkerRays nothing may change the world; meanwhile
  // WorkerRaycast answers as Raycast does, from any number of threads at
  // once, for the layers WorkerRaysReach allows (not ones that have held
  // triangle meshes). Outside that window it answers nothing. It meets
  // boxes by a quick test of its own, whose hit may differ from Raycast's in
  // the last bits; `exact` meets them as Raycast does (slower), so that the
  // hit is Raycast's, bit for bit, as the wheels need.
  static void OpenWorkerRays();
  static void CloseWorkerRays();
  static bool WorkerRaysReach(LayerMask mask);
  static bool WorkerRaycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                            float maxDistance, LayerMask mask, QueryTriggerInteraction q,
                            bool exact = false);

  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance = kInfinity,
                         LayerMask mask = LayerMask::All(),
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      const Vector3& origin, float radius, const Vector3& direction, float maxDistance = kInfinity,
      LayerMask mask = LayerMask::All(),
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                RaycastHit* results, int capacity, float maxDistance = kInfinity,
                                LayerMask mask = LayerMask::All(),
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation = Quaternion::Identity(),
                      float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> BoxCastAll(
      const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
      const Quaternion& orientation = Quaternion::Identity(), float maxDistance = kInfinity,
      LayerMask mask = LayerMask::All(),
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents,
                             const Vector3& direction, RaycastHit* results, int capacity,
                             const Quaternion& orientation = Quaternion::Identity(),
                             float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, LayerMask mask = LayerMask::All(),
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** results,
                                   int capacity, LayerMask mask = LayerMask::All(),
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Every collider found, into `results` (emptied first): a vector kept and
  // reused across calls stops allocating once it has grown to the most found.
  static int OverlapSphereNonAlloc(const Vector3& center, float radius,
                                   std::vector<Collider*>& results,
                                   LayerMask mask = LayerMask::All(),
                                   QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(
      const Vector3& center, const Vector3& halfExtents,
      const Quaternion& orientation = Quaternion::Identity(), LayerMask mask = LayerMask::All(),
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents,
                                Collider** results, int capacity,
                                const Quaternion& orientation = Quaternion::Identity(),
                                LayerMask mask = LayerMask::All(),
                                QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapCapsule(
      const Vector3& point0, const Vector3& point1, float radius, LayerMask mask = LayerMask::All(),
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    Collider** results, int capacity,
                                    LayerMask mask = LayerMask::All(),
                                    QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // Long enough for any query in the game's worlds (and finite for Bullet).
  static constexpr float kInfinity = 1e6f;
};

}  // namespace rubble
