/*
 * Keeps a body's settings and motion and carries them over to Bullet while the body is simulated.
 * Methods that touch motion ask Live() first: with a result they read or change Bullet's body
 * through the current world, without one they use the component's own fields, where velocities,
 * forces and a request to sleep gather. Changes that should show on a resting body wake it as
 * well. The component hooks at the end report enabling, moving and destruction to the world, if
 * there is one.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>
#include <vector>

#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace rubble {

using physics_detail::BodyState;
using physics_detail::CurrentWorld;
using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {

// The body when it is simulated (in the world and not frozen).
BodyState* Live(BodyState* s) {
  // The check for a current world lets callers use CurrentWorld() without testing it again.
  return s && s->inWorld && CurrentWorld() ? s : nullptr;
}

// Callers drop the value on false, since one NaN in a velocity or force would spread through the
// body's whole state. The log key contains `what`, so each kind of value has its own warning.
bool Usable(const Vector3& v, const char* what) {
  if (v.IsFinite()) return true;
  Log::Once(LogLevel::Warning, std::string("physics.nonfinite.") + what,
            std::string("physics: ignored a non-finite ") + what);
  return false;
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
  // The floor keeps the divisions by mass in AddForce and AddTorque finite: 0 or a negative mass
  // becomes 0.0001, and so does NaN, because fmax returns its other argument.
  _mass = std::fmax(mass, 1e-4f);
  if (BodyState* s = Live(_state)) CurrentWorld()->ApplyMode(*s);
}

void Rigidbody::SetDrag(float drag) {
  _drag = std::fmax(drag, 0.0f);
  if (BodyState* s = Live(_state)) CurrentWorld()->RefreshMaterial(*s);
}

void Rigidbody::SetYieldsToBodies(bool yields) {
  _yields = yields;
  if (BodyState* s = Live(_state)) CurrentWorld()->RefreshMaterial(*s);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  _angularDrag = std::fmax(angularDrag, 0.0f);
  if (BodyState* s = Live(_state)) CurrentWorld()->RefreshMaterial(*s);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  // Setting the same value again must not wake a sleeping body.
  if (_useGravity == useGravity) return;
  _useGravity = useGravity;
  if (BodyState* s = Live(_state)) {
    CurrentWorld()->Wake(*s);
    CurrentWorld()->RefreshMaterial(*s);
  }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  if (BodyState* s = Live(_state)) {
    auto* w = CurrentWorld();
    // Rest and the movement goal belong to the old mode: a goal left over from an earlier
    // kinematic phase would otherwise still be waiting when the body turns kinematic again.
    s->sleeping = false;
    s->calm = 0;
    s->hasTarget = false;
    w->ApplyMode(*s);
    w->RefreshProxy(*s);
    // Bodies resting against this one may have lost or gained a support, so those touching its
    // bounds are woken.
    btVector3 mn, mx;
    s->body->getAabb(mn, mx);
    w->WakeTouching(mn, mx);
  }
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  _constraints = c;
  if (BodyState* s = Live(_state)) {
    CurrentWorld()->Wake(*s);
    CurrentWorld()->RefreshMaterial(*s);
  }
}

void Rigidbody::SetMaxAngularVelocity(float v) {
  _maxAngularVelocity = std::fmax(v, 0.0f);
}

Vector3 Rigidbody::velocity() const {
  if (BodyState* s = Live(_state)) return FromBt(s->body->getLinearVelocity());
  return _velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Usable(v, "velocity")) return;
  if (BodyState* s = Live(_state)) {
    // A simulated kinematic body follows its MovePosition goal, so a velocity set on it is
    // ignored.
    if (_isKinematic) return;
    CurrentWorld()->Wake(*s);
    // Bullet's setter does not apply the factor itself. With a factor of (1, 0, 1), a velocity of
    // (2, 5, 3) becomes (2, 0, 3).
    s->body->setLinearVelocity(ToBt(v) * s->body->getLinearFactor());
    return;
  }
  _velocity = v;
}

Vector3 Rigidbody::angularVelocity() const {
  if (BodyState* s = Live(_state)) return FromBt(s->body->getAngularVelocity());
  return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!Usable(w, "angular velocity")) return;
  if (BodyState* s = Live(_state)) {
    if (_isKinematic) return;
    CurrentWorld()->Wake(*s);
    s->body->setAngularVelocity(ToBt(w) * s->body->getAngularFactor());
    return;
  }
  _angularVelocity = w;
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
  // Bullet wants the offset from the centre of mass, in world axes. A spin of (0, 0, 2) at offset
  // (1, 0, 0) adds (0, 2, 0) to the linear velocity.
  if (BodyState* s = Live(_state))
    return FromBt(s->body->getVelocityInLocalPoint(ToBt(p) - s->body->getCenterOfMassPosition()));
  return _velocity + Vector3::Cross(_angularVelocity, p - worldCenterOfMass());
}

Vector3 Rigidbody::centerOfMass() const {
  Vector3 unscaled;
  if (!_autoCenterOfMass) return _centerOfMass;
  if (_state)
    unscaled = FromBt(_state->com);
  else
    unscaled = physics_detail::World::AutoCenterOfMass(this);
  // The automatic centre is in the unscaled frame, while callers get local units that
  // TransformPoint scales up again: 3 at a scale of 2 gives 1.5. An axis scaled to 0 gives 0
  // instead of a division by zero.
  Vector3 s = transform()->lossyScale();
  return {s.x != 0 ? unscaled.x / s.x : 0, s.y != 0 ? unscaled.y / s.y : 0,
          s.z != 0 ? unscaled.z / s.z : 0};
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  _centerOfMass = local;
  _autoCenterOfMass = false;
  // The centre is Bullet's body origin, with the shapes placed around it, so moving it takes a
  // rebuild of the body; this only queues one.
  if (auto* w = CurrentWorld(); w && _state) w->QueueRebuild(*_state);
}

void Rigidbody::ResetCenterOfMass() {
  _autoCenterOfMass = true;
  if (auto* w = CurrentWorld(); w && _state) w->QueueRebuild(*_state);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (BodyState* s = Live(_state)) return FromBt(s->body->getCenterOfMassPosition());
  return transform()->TransformPoint(centerOfMass());
}

bool Rigidbody::IsSleeping() const {
  if (_state && _state->frozen) return true;  // a frozen body is at rest for good
  if (BodyState* s = Live(_state)) return s->sleeping && !_isKinematic;
  return _pendingSleep;
}

void Rigidbody::Sleep() {
  if (BodyState* s = Live(_state)) {
    if (!_isKinematic) CurrentWorld()->PutToSleep(*s);
    return;
  }
  // Outside the simulation the request is remembered, and gathered motion is cleared with it. A
  // later WakeUp, force or torque cancels the request.
  _pendingSleep = true;
  _velocity = _angularVelocity = _pendingForce = _pendingTorque = Vector3{};
}

void Rigidbody::WakeUp() {
  if (BodyState* s = Live(_state)) {
    CurrentWorld()->Wake(*s);
    return;
  }
  _pendingSleep = false;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  if (!Usable(f, "force") || _isKinematic) return;
  if (BodyState* s = Live(_state)) {
    CurrentWorld()->Wake(*s);
    btRigidBody* b = s->body.get();
    switch (mode) {
      case ForceMode::Force:
        b->applyCentralForce(ToBt(f));
        break;
      case ForceMode::Acceleration:
        // Bullet divides by the mass when it integrates, so multiplying by it here makes the
        // result independent of mass.
        b->applyCentralForce(ToBt(f * _mass));
        break;
      case ForceMode::Impulse:
        b->applyCentralImpulse(ToBt(f));
        break;
      case ForceMode::VelocityChange:
        // The impulse calls apply the linear factor themselves; setting the velocity directly does
        // not, so it is applied by hand to keep locked axes still.
        b->setLinearVelocity(b->getLinearVelocity() + ToBt(f) * b->getLinearFactor());
        break;
    }
    return;
  }
  _pendingSleep = false;
  switch (mode) {
    case ForceMode::Force:
      // Forces need a time step to act, so they are summed up; impulses and velocity changes go
      // into the velocity at once. An impulse of 10 on a mass of 4 adds 2.5.
      _pendingForce += f;
      break;
    case ForceMode::Acceleration:
      _pendingForce += f * _mass;
      break;
    case ForceMode::Impulse:
      _velocity += f / _mass;
      break;
    case ForceMode::VelocityChange:
      _velocity += f;
      break;
  }
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
  // Turns the force from the body's own axes into world axes; AddForce does the checks.
  AddForce(rotation() * f, mode);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  if (!Usable(t, "torque") || _isKinematic) return;
  if (BodyState* s = Live(_state)) {
    CurrentWorld()->Wake(*s);
    btRigidBody* b = s->body.get();
    switch (mode) {
      case ForceMode::Force:
        b->applyTorque(ToBt(t));
        break;
      // Mass-independent: the angular velocity changes by t per second of the step.
      case ForceMode::Acceleration:
        // With a step of 0.02 s, a value of 5 adds 0.1 radians per second per call.
        b->setAngularVelocity(b->getAngularVelocity() +
                              ToBt(t * Time::fixedDeltaTime()) * b->getAngularFactor());
        break;
      case ForceMode::Impulse:
        b->applyTorqueImpulse(ToBt(t));
        break;
      case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + ToBt(t) * b->getAngularFactor());
        break;
    }
    return;
  }
  _pendingSleep = false;
  switch (mode) {
    case ForceMode::Force:
      _pendingTorque += t;
      break;
    case ForceMode::Acceleration:
      _angularVelocity += t * Time::fixedDeltaTime();
      break;
    // Before the body has its inertia, treat it as a unit sphere's.
    case ForceMode::Impulse:
      // A solid sphere of diameter 1 has an inertia of 2/5 · m · 0.5² = 0.1 m. For a mass of 2
      // that is 0.2, so a torque impulse of 1 adds 5 radians per second.
      _angularVelocity += t / (0.1f * _mass);
      break;
    case ForceMode::VelocityChange:
      _angularVelocity += t;
      break;
  }
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
  if (!Usable(f, "force") || !Usable(p, "force position") || _isKinematic) return;
  if (BodyState* s = Live(_state)) {
    CurrentWorld()->Wake(*s);
    btRigidBody* b = s->body.get();
    // The lever arm starts at the centre of mass, not at the object's origin; a push through that
    // centre causes no spin.
    btVector3 rel = ToBt(p) - b->getCenterOfMassPosition();
    switch (mode) {
      case ForceMode::Force:
        b->applyForce(ToBt(f), rel);
        break;
      case ForceMode::Acceleration:
        b->applyForce(ToBt(f * _mass), rel);
        break;
      case ForceMode::Impulse:
        b->applyImpulse(ToBt(f), rel);
        break;
      case ForceMode::VelocityChange:
        // An impulse of mass times f changes the linear velocity by f, and the lever arm adds the
        // matching spin.
        b->applyImpulse(ToBt(f * _mass), rel);
        break;
    }
    return;
  }
  // With no Bullet body to take an off-centre push, it is split into a central force and the
  // torque of its lever arm.
  AddForce(f, mode);
  Vector3 torque = Vector3::Cross(p - worldCenterOfMass(), f);
  AddTorque(torque, mode == ForceMode::VelocityChange ? ForceMode::Impulse : mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (_isKinematic || !std::isfinite(explosionForce) || !center.IsFinite()) return;
  // The nearest point of the body's colliders. Blasts push many bodies in a
  // row: the list is reused.
  static std::vector<Collider*> colliders;
  // Capacity is kept between calls, contents are not. All bodies share the list, so calls must not
  // overlap.
  colliders.clear();
  sceneObject()->GetComponentsInChildren(colliders);
  // The centre of mass stands in when no collider qualifies. `any` makes the first one that does
  // replace it, even when it lies farther away.
  Vector3 nearest = worldCenterOfMass();
  float best = Vector3::Distance(nearest, center);
  bool any = false;
  for (Collider* c : colliders) {
    // Children may carry a body of their own; their colliders are not this body's surface.
    if (!c->IsActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody() != this) continue;
    Vector3 q = c->ClosestPoint(center);
    float d = Vector3::Distance(q, center);
    if (!any || d < best) {
      best = d;
      nearest = q;
      any = true;
    }
  }
  if (radius > 0 && best > radius) return;
  // The push fades linearly to nothing at the radius: force 100, radius 10 and distance 4 give 60.
  // A radius of 0 or less means full force at every distance.
  float magnitude = radius > 0 ? explosionForce * (1.0f - best / radius) : explosionForce;
  // Lowering the origin tilts the push upwards without changing its strength, as the distance was
  // measured from the real centre. With a modifier of 1, a point 2 to the side at the same height
  // is pushed along (2, 1, 0).
  Vector3 from = center - Vector3::Up() * upwardsModifier;
  Vector3 dir = nearest - from;
  // When the nearest point coincides with the origin there is no direction to normalize: push
  // towards the centre of mass, or straight up if that coincides too.
  if (dir.SqrMagnitude() < 1e-12f) dir = worldCenterOfMass() - from;
  dir = dir.SqrMagnitude() < 1e-12f ? Vector3::Up() : dir.Normalized();
  AddForceAtPosition(dir * magnitude, nearest, mode);
}

Vector3 Rigidbody::position() const {
  // Bullet's transform sits at the centre of mass; ObjectPose takes that offset out again to give
  // the object's own origin.
  if (BodyState* s = Live(_state)) return FromBt(s->ObjectPose().getOrigin());
  return transform()->position();
}

Quaternion Rigidbody::rotation() const {
  if (BodyState* s = Live(_state)) return FromBt(s->ObjectPose().getRotation());
  return transform()->rotation();
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!Usable(p, "position")) return;
  BodyState* s = Live(_state);
  if (s && _isKinematic) {
    // Building on a goal already set lets MovePosition and MoveRotation be combined in either
    // order: each replaces its own half and keeps the other.
    btTransform base = s->hasTarget ? s->target : s->ObjectPose();
    s->target = btTransform(base.getRotation(), ToBt(p));
    s->hasTarget = true;
    return;
  }
  // Other bodies are teleported through the transform; while enabled, this component observes it
  // and passes the move on to the world.
  transform()->SetPosition(p);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  BodyState* s = Live(_state);
  if (s && _isKinematic) {
    btTransform base = s->hasTarget ? s->target : s->ObjectPose();
    // Bullet's rotation matrix is meant to come from a unit quaternion, so the goal is normalized
    // first.
    s->target = btTransform(ToBt(q.Normalized()), base.getOrigin());
    s->hasTarget = true;
    return;
  }
  transform()->SetRotation(q);
}

void Rigidbody::OnTransformChanged(Transform*) {
  if (auto* w = CurrentWorld()) w->BodyMoved(this);
}

void Rigidbody::OnComponentEnable() {
  transform()->AddObserver(this, true);
  // Enabling and disabling use the same hook. Without a world nothing is lost: PhysicsWorld's
  // constructor looks up the enabled bodies itself.
  if (auto* w = CurrentWorld()) w->BodyChanged(this);
}

void Rigidbody::OnComponentDisable() {
  transform()->RemoveObserver(this);
  if (auto* w = CurrentWorld()) w->BodyChanged(this);
}

void Rigidbody::OnComponentDestroy() {
  // The observer must be gone before the component is, or the transform would go on notifying a
  // destroyed object.
  transform()->RemoveObserver(this);
  if (auto* w = CurrentWorld()) w->BodyDestroyed(this);
}

}  // namespace rubble
