#include "platform/physics/capsule_collider.h"

#include <algorithm>

namespace rubble {

void CapsuleCollider::SetCenter(const Vector3& c) {
  _center = c;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  _radius = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  _height = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  _direction = std::clamp(axis, 0, 2);
  ShapeChanged();
}

void CapsuleCollider::DescribeShape(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Capsule;
  out.center = _center;
  out.radius = _radius;
  out.height = _height;
  out.direction = _direction;
}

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
