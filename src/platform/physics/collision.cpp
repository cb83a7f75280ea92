#include "platform/physics/collision.h"

#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"

namespace rubble {

SceneObject* Collision::sceneObject() const {
  return collider ? collider->sceneObject() : nullptr;
}
Transform* Collision::transform() const {
  return collider ? collider->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}
// Like the usual engines: the body's transform when the collider has one.
Transform* RaycastHit::transform() const {
  if (!collider) return nullptr;
  Rigidbody* rb = collider->attachedRigidbody();
  return rb ? rb->transform() : collider->transform();
}

}  // namespace rubble
