#pragma once
#include "platform/physics/collider.h"

namespace rubble {

// An oriented box: centre and full size in the object's local space.
class BoxCollider final : public Collider {
 public:
  Vector3 center() const { return _center; }
  void SetCenter(const Vector3& c);
  Vector3 size() const { return _size; }
  void SetSize(const Vector3& s);
  Vector3 ClosestPoint(const Vector3& point) const override;

 protected:
  void DescribeShape(ColliderShape& out) const override;

 private:
  Vector3 _center;
  Vector3 _size{1, 1, 1};
};

}  // namespace rubble
