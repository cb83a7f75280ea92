#pragma once
#include "platform/physics/collider.h"

namespace rubble {

// A capsule along one local axis (direction 0 x, 1 y, 2 z); height is the
// full length including both caps.
class CapsuleCollider final : public Collider {
 public:
  Vector3 center() const { return _center; }
  void SetCenter(const Vector3& c);
  float radius() const { return _radius; }
  void SetRadius(float r);
  float height() const { return _height; }
  void SetHeight(float h);
  int direction() const { return _direction; }
  void SetDirection(int axis);
  Vector3 ClosestPoint(const Vector3& point) const override;

 protected:
  void DescribeShape(ColliderShape& out) const override;

 private:
  Vector3 _center;
  float _radius = 0.5f;
  float _height = 2;
  int _direction = 1;
};

}  // namespace rubble
