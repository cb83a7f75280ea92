/*
 * Destroys the whole object that owns the touching collider, not just the collider.
 */
#include "city/destroy_on_contact.h"

#include "platform/physics.h"

namespace rubble {

void DestroyOnContact::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) collision.collider->sceneObject()->Destroy();
}

}  // namespace rubble
