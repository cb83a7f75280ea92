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
  return ClosestPointOnBall(point);
}

}  // namespace rubble
