#pragma once
#include <limits>

#include "platform/math/quaternion.h"
#include "platform/physics/force_mode.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace rubble {

namespace physics_detail {
struct BodyState;
class World;
}  // namespace physics_detail

// A simulated body. Its shape is made of the colliders on its object and on
// its children (down to the next body): one compound. The body follows its
// transform when the game moves it and writes its pose back after each step.
// Values set before the body joins the world (velocity, forces) are kept and
// applied when it does. Angular values are in radians per second.
class Rigidbody final : public Component, public TransformObserver {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return _mass; }
  void SetMass(float mass);
  // Linear drag: velocity shrinks by 1 / (1 + drag * dt) each step.
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);
  bool useGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  // Kinematic bodies are moved by the game (transform, MovePosition) and push
  // dynamic bodies without being pushed.
  bool isKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool kinematic);
  // A kinematic body jumps to wherever its transform is put. With sweep on,
  // it travels to each new pose of its transform (set by the game, by an
  // animation or by a parent moving) over the next step, as MovePosition
  // does, so it strikes and pushes what lies in its way. Animated creature
  // parts use it.
  bool kinematicSweep() const { return _kinematicSweep; }
  void SetKinematicSweep(bool sweep) { _kinematicSweep = sweep; }
  RigidbodyConstraints constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints c);
  // Angular speed limit in radians per second (7 by default, as is usual).
  float maxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float v);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  // Velocity of the body at a world point (linear plus angular part).
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Centre of mass in the object's local space. By default it is computed
  // from the colliders (volume weighted); setting it fixes it.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // Leaving the world (destroyed, disabled or deactivated) wakes the sleepers
  // that touch the body, as a lost support must. A body that goes because
  // something static takes its place (rubble baked into a mesh) leaves them
  // asleep instead.
  bool wakesNeighboursOnLeave() const { return _wakeNeighboursOnLeave; }
  void SetWakesNeighboursOnLeave(bool wake) { _wakeNeighboursOnLeave = wake; }

  // A yielding body (light debris) gives way to the other moving bodies:
  // their own contacts are solved first, then each yielding body's with
  // what it touches, the bodies it leans on taking part as they now move
  // (with their own mass, and their hold on static ground) and taking the
  // push they got. So a yielding body rests on a body, or holds one up, as
  // any body would; only its push on a body held by other moving bodies
  // reaches those a step later. Two yielding bodies that touch are solved
  // as ordinary ones. A heap of many small pieces on fewer large ones thus
  // solves its small pieces side by side on the worker threads.
  bool yieldsToBodies() const { return _yields; }
  void SetYieldsToBodies(bool yields);

  bool IsSleeping() const;
  // Puts the body to sleep now; it stays asleep until something wakes it.
  void Sleep();
  void WakeUp();

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition,
                          ForceMode mode = ForceMode::Force);
  // The explosion push: at the point of the body's colliders nearest the
  // centre, along the direction from the centre (lowered by upwardsModifier),
  // with force * (1 - distance / radius); nothing beyond the radius; a radius
  // of 0 gives the full force wherever the body is.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                         float explosionRadius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // The body's pose (its object's world pose, as simulated).
  Vector3 position() const;
  Quaternion rotation() const;
  // Kinematic bodies move there during the next step, pushing what is in the
  // way; a dynamic body is placed there at once.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void OnTransformChanged(Transform* changed) override;

 protected:
  void OnComponentEnable() override;
  void OnComponentDisable() override;
  void OnComponentDestroy() override;

 private:
  friend class physics_detail::World;
  float _mass = 1;
  float _drag = 0;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  bool _kinematicSweep = false;
  bool _autoCenterOfMass = true;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  float _maxAngularVelocity = 7;
  Vector3 _centerOfMass;
  // Kept while the body is not in the world, applied when it joins.
  Vector3 _velocity, _angularVelocity;
  Vector3 _pendingForce, _pendingTorque;
  bool _pendingSleep = false;
  bool _wakeNeighboursOnLeave = true;
  bool _yields = false;
  physics_detail::BodyState* _state = nullptr;
};

}  // namespace rubble
