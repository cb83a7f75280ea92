#pragma once
#include <array>

#include "platform/math/vector3.h"

namespace rubble {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

// One point of a contact. The normal points from the other collider towards
// this one; separation is negative when the shapes overlap.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// A contact between two colliders as one of them sees it, handed to
// OnCollisionEnter / Stay / Exit. Valid only during the callback.
struct Collision {
  static constexpr int kMaxContacts = 8;

  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  // Velocity of the other side relative to this one at the contact, taken
  // before the step resolved it.
  Vector3 relativeVelocity;
  // Total impulse the step applied to resolve this contact, pushing this side.
  Vector3 impulse;
  std::array<ContactPoint, kMaxContacts> contacts{};

  int contactCount() const { return _contactCount; }
  const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
  float impulseMagnitude() const { return impulse.Magnitude(); }
  SceneObject* sceneObject() const;  // the other object
  Transform* transform() const;

 private:
  friend class CollisionBuilder;
  int _contactCount = 0;
};

// Fills a Collision (used by the physics world).
class CollisionBuilder {
 public:
  static void SetContactCount(Collision& c, int n) { c._contactCount = n; }
};

}  // namespace rubble
