#pragma once
#include "platform/physics/collider.h"

namespace rubble {

class SceneObject;

// The ground contact of one wheel.
struct WheelHit {
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  float force = 0;
  class Collider* collider = nullptr;
};

// A wheel as a ray suspension on its parent body. Each physics step a ray
// goes down the wheel's local -y from its centre over suspensionDistance +
// radius; when it finds ground, a spring-damper pushes the body up at the
// wheel, the motor torque drives the body along the wheel's forward axis and
// side friction stops it sliding sideways. The wheel itself has no shape.
class WheelCollider final : public Collider {
 public:
  WheelCollider() : Collider(ColliderShape::Kind::Wheel) {}
  Vector3 center() const { return localShape().center; }
  void SetCenter(const Vector3& c) { SetShape(&ColliderShape::center, c); }
  float radius() const { return localShape().radius; }
  void SetRadius(float r) { SetShape(&ColliderShape::radius, r); }
  float suspensionDistance = 0.3f;
  // Spring (force per unit of compression), damper (force per unit of speed)
  // and the rest position as a fraction of the travel (0 fully extended).
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;
  // Friction coefficients against the ground along and across the wheel.
  float forwardFriction = 1;
  float sidewaysFriction = 1;
  float motorTorque = 0;
  float brakeTorque = 0;

  bool isGrounded() const { return _grounded; }
  bool GetGroundHit(WheelHit& hit) const;
  Vector3 ClosestPoint(const Vector3& point) const override { return ClosestPointOnBall(point); }

 private:
  friend class physics_detail::World;
  bool _grounded = false;
  WheelHit _hit;
};

}  // namespace rubble
