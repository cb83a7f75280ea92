/*
 * Answers closest-point queries through the current physics world, or from the bounds when there
 * is none.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/physics/physics_world_impl.h"

namespace rubble {

Vector3 MeshCollider::ClosestPoint(const Vector3& point) const {
  if (auto* w = physics_detail::CurrentWorld()) return w->ClosestPointOn(this, point);
  return bounds().ClosestPoint(point);
}

}  // namespace rubble
