/*
 * Forwards hits on the saucer's body to the UFO component on its parent object. Contacts,
 * particles and strikes each supply a point, and all end in UFOBlasted, which ignores them once
 * the UFO is inactive.
 */
#include "weapons/ufo/ufo_ship.h"

#include "platform/physics.h"
#include "weapons/ufo/ufo.h"

namespace rubble {

void UFOShip::Awake() {
  if (Transform* parent = transform()->parent()) _ufo = parent->sceneObject()->GetComponent<UFO>();
  _collisionEvents.clear();
}

void UFOShip::OnCollisionEnter(const Collision& collision) {
  UFO* ufo = _ufo.Get();
  if (ufo && ufo->sceneObject()->activeInHierarchy() && collision.contactCount() > 0)
    ufo->UFOBlasted(collision.GetContact(0).point);
}

void UFOShip::OnParticleCollision(SceneObject* other) {
  ParticleSystem* ps = other ? other->GetComponent<ParticleSystem>() : nullptr;
  if (!ps) return;
  // The list is a member so its storage is reused between calls; one hit is enough, so only the
  // first event's point is used.
  ps->GetCollisionEvents(sceneObject(), _collisionEvents);
  if (!_collisionEvents.empty())
    if (UFO* ufo = _ufo.Get()) ufo->UFOBlasted(_collisionEvents[0].intersection);
}

void UFOShip::Blasted(const Vector3& pos) {
  if (UFO* ufo = _ufo.Get()) ufo->UFOBlasted(pos);
}

}  // namespace rubble
