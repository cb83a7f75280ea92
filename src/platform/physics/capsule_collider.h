#pragma once
#include <algorithm>

#include "platform/physics/collider.h"

namespace rubble {

// A capsule along one local axis (direction 0 x, 1 y, 2 z); height is the
// full length including both caps.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(ColliderShape::Kind::Capsule) {}
  Vector3 center() const { return localShape().center; }
  void SetCenter(const Vector3& c) { SetShape(&ColliderShape::center, c); }
  float radius() const { return localShape().radius; }
  void SetRadius(float r) { SetShape(&ColliderShape::radius, r); }
  float height() const { return localShape().height; }
  void SetHeight(float h) { SetShape(&ColliderShape::height, h); }
  int direction() const { return localShape().direction; }
  void SetDirection(int axis) { SetShape(&ColliderShape::direction, std::clamp(axis, 0, 2)); }
  Vector3 ClosestPoint(const Vector3& point) const override;
};

}  // namespace rubble
