#include "platform/physics/wheel_collider.h"

namespace rubble {

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!_grounded) return false;
  hit = _hit;
  return true;
}

void WheelCollider::DescribeShape(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Wheel;
  out.center = _center;
  out.radius = radius;
}

Vector3 WheelCollider::ClosestPoint(const Vector3& point) const {
  ColliderShape s = ScaledShape();
  const Transform* t = transform();
  Vector3 c = t->position() + t->rotation() * s.center;
  Vector3 d = point - c;
  float m = d.Magnitude();
  return m <= s.radius ? point : c + d * (s.radius / m);
}

}  // namespace rubble
