/*
 * Keeps a sphere's centre and radius, calls ShapeChanged after either is set, and copies both out
 * when DescribeShape asks for the shape.
 */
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
  return ClosestPointOnBall(point);
}

}  // namespace rubble
