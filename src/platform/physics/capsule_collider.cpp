#include "platform/physics/capsule_collider.h"

namespace rubble {

Vector3 CapsuleCollider::ClosestPoint(const Vector3& point) const {
  ColliderShape s = ScaledShape();
  const Transform* t = transform();
  Vector3 axis;
  axis[s.direction] = 1;
  float half = std::max(0.0f, s.height * 0.5f - s.radius);
  Vector3 c = t->position() + t->rotation() * s.center;
  Vector3 dir = t->rotation() * axis;
  // Nearest point of the inner segment, then out by the radius.
  float along = std::clamp(Vector3::Dot(point - c, dir), -half, half);
  Vector3 onAxis = c + dir * along;
  Vector3 d = point - onAxis;
  float m = d.Magnitude();
  return m <= s.radius ? point : onAxis + d * (s.radius / m);
}

}  // namespace rubble
