#pragma once
#include "platform/physics/collider.h"

namespace rubble {

// An oriented box: centre and full size in the object's local space.
class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Kind::Box) {}
  Vector3 center() const { return localShape().center; }
  void SetCenter(const Vector3& c) { SetShape(&ColliderShape::center, c); }
  Vector3 size() const { return localShape().size; }
  void SetSize(const Vector3& s) { SetShape(&ColliderShape::size, s); }
  Vector3 ClosestPoint(const Vector3& point) const override;
};

}  // namespace rubble
