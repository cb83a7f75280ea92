#include "platform/physics/sphere_collider.h"

namespace rubble {

void SphereCollider::SetCenter(const Vector3& c) {
  _center = c;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  _radius = r;
  ShapeChanged();
}

void SphereCollider::DescribeShape(ColliderShape& out) const {
  out.kind = ColliderShape::Kind::Sphere;
  out.center = _center;
  out.radius = _radius;
}

Vector3 SphereCollider::ClosestPoint(const Vector3& point) const {
  ColliderShape s = ScaledShape();
  const Transform* t = transform();
  Vector3 c = t->position() + t->rotation() * s.center;
  Vector3 d = point - c;
  float m = d.Magnitude();
  return m <= s.radius ? point : c + d * (s.radius / m);
}

}  // namespace rubble
