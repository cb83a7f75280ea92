/*
 * Destroys the object owning any collider that enters, unless it is on `_cableLayer`.
 */
#include "city/destroy_piece.h"

#include "platform/physics.h"

namespace rubble {

void DestroyPiece::OnTriggerEnter(Collider* other) {
  if (other && other->sceneObject()->layer() != _cableLayer) other->sceneObject()->Destroy();
}

}  // namespace rubble
