#pragma once
#include "platform/physics/collider.h"

namespace rubble {

// A sphere; its radius grows with the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  Vector3 center() const { return _center; }
  void SetCenter(const Vector3& c);
  float radius() const { return _radius; }
  void SetRadius(float r);
  Vector3 ClosestPoint(const Vector3& point) const override;

 protected:
  void DescribeShape(ColliderShape& out) const override;

 private:
  Vector3 _center;
  float _radius = 0.5f;
};

}  // namespace rubble
