/*
 * Calls the touching object's own virtual Recycle, so a subclass can still delay its return;
 * objects without a Recyclable are ignored.
 */
#include "pool/recycle_if_touched.h"

#include "platform/physics.h"
#include "pool/recyclable.h"

namespace rubble {

void RecycleIfTouched::OnCollisionEnter(const Collision& collision) {
  if (SceneObject* other = collision.sceneObject())
    if (auto* r = other->GetComponent<Recyclable>()) r->Recycle();
}

}  // namespace rubble
