/*
 * Breaks a prop on a hard contact and pushes the bodies near it. OnCollisionEnter spawns the
 * effect and runs Explode before Destroy, while the prop's transform is still there to give the
 * place.
 */
#include "input/physics_object.h"

#include "platform/physics.h"

namespace rubble {

int PhysicsObject::_live = 0;
int PhysicsObject::_broken = 0;
static const bool kPropCountsReset = Statics::Register(StaticLifetime::Run, [] {
  PhysicsObject::_live = 0;
  PhysicsObject::_broken = 0;
});

void PhysicsObject::Awake() {
  _rb = sceneObject()->GetComponent<Rigidbody>();
  _collider = sceneObject()->GetComponent<Collider>();
}

void PhysicsObject::OnCollisionEnter(const Collision& collision) {
  // A contact at exactly the threshold breaks nothing: with 20 required, 20 holds and 20.1 breaks.
  if (!(collision.relativeVelocity.Magnitude() > _destructionForceRequired)) return;
  if (sceneObject()->IsDestroying()) return;  // a second contact in the same step
  if (_destroyEffect)
    Instantiate(*_destroyEffect, transform()->position(), transform()->rotation());
  if (_explosionForce > 0) {
    Vector3 at =
        collision.contactCount() > 0 ? collision.GetContact(0).point : transform()->position();
    Explode(at);
  }
  ++_broken;
  sceneObject()->Destroy();
}

void PhysicsObject::Explode(const Vector3& at) {
  // The results go into the fixed array of 128 slots, so one blast handles at most 128 colliders.
  int n = Physics::OverlapSphereNonAlloc(at, _blastRadius, _found.data(),
                                         static_cast<int>(_found.size()), _blastHitLayerMask,
                                         QueryTriggerInteraction::UseGlobal);
  for (int i = 0; i < n; ++i)
    if (Rigidbody* rb = _found[static_cast<size_t>(i)]->sceneObject()->GetComponent<Rigidbody>())
      rb->AddExplosionForce(_explosionForce, at, _blastRadius, 0, ForceMode::Force);
}

}  // namespace rubble
