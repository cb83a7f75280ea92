#include "city/roof_knock.h"

#include "city/building_block.h"
#include "platform/physics.h"

namespace rubble {

void RoofKnock::OnCollisionEnter(const Collision& collision) {
  BuildingBlock* block = _block.Get();
  if (!block || block->_shattered) return;
  if (collision.sceneObject() == block->sceneObject()) return;  // its own storey
  if (collision.impulseMagnitude() >= block->ForceRequiredToShatter()) block->Shatter(0);
}

}  // namespace rubble
