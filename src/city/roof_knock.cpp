#include "city/roof_knock.h"

#include "city/building_block.h"
#include "platform/physics.h"

namespace rubble {

void RoofKnock::OnCollisionEnter(const Collision& collision) {
  BuildingBlock* block = _block.Get();
  if (!block || collision.sceneObject() == block->sceneObject()) return;  // its own storey
  block->OnCollisionEnter(collision);  // a knock on the roof counts as one on the storey
}

}  // namespace rubble
