/*
 * Small contact responses that destroy something: a cable's joint, a set of joints, or the object
 * that touched. CableChild only forwards knocks to Cable.
 */
#include "city/city_physics_helpers.h"

#include "platform/physics.h"

namespace rubble {

void Cable::TakeDamage() {
  if (CharacterJoint* j = _jointToBreak.Get()) {
    Destroy(j);
    _jointToBreak = nullptr;
  }
}

void CableChild::OnCollisionEnter(const Collision& collision) {
  if (collision.relativeVelocity.Magnitude() > 5 && _cable) _cable->TakeDamage();
}

void JointsConnected::ClearConnections() {
  // The test stops after index 1, so joint 0 stays; an empty list does not enter the loop.
  for (size_t i = _joints.size(); i-- > 1;)
    if (Joint* j = _joints[i].Get()) Destroy(j);
}

void DestroyPiece::OnTriggerEnter(Collider* other) {
  if (other && other->sceneObject()->layer() != _cableLayer) other->sceneObject()->Destroy();
}

void DestroyOnContact::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) collision.collider->sceneObject()->Destroy();
}

}  // namespace rubble
