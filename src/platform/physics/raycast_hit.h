#pragma once
#include "platform/math/vector3.h"

namespace rubble {

class Collider;
class Rigidbody;
class Transform;

// Result of a ray, sphere or box cast against one collider.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;   // world point of impact
  Vector3 normal;  // surface normal there, facing the caster
  float distance = 0;
  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace rubble
