#pragma once
#include "platform/physics/collider.h"

namespace rubble {

// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Kind::Sphere) {}
  Vector3 center() const { return localShape().center; }
  void SetCenter(const Vector3& c) { SetShape(&ColliderShape::center, c); }
  float radius() const { return localShape().radius; }
  void SetRadius(float r) { SetShape(&ColliderShape::radius, r); }
  Vector3 ClosestPoint(const Vector3& point) const override { return ClosestPointOnBall(point); }
};

}  // namespace rubble
