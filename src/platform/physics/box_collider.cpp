/*
 * Finds a box's closest point by clamping the query in the box's own unrotated frame, so a point
 * already inside comes back unchanged, up to rounding.
 */
#include "platform/physics/box_collider.h"

namespace rubble {

Vector3 BoxCollider::ClosestPoint(const Vector3& point) const {
  ColliderShape s = ScaledShape();
  const Transform* t = transform();
  Quaternion r = t->rotation();
  Vector3 local = Quaternion::Inverse(r) * (point - t->position()) - s.center;
  Vector3 h = s.size * 0.5f;
  Vector3 clamped{Mathf::Clamp(local.x, -h.x, h.x), Mathf::Clamp(local.y, -h.y, h.y),
                  Mathf::Clamp(local.z, -h.z, h.z)};
  return t->position() + r * (clamped + s.center);
}

}  // namespace rubble
