#include "city/shatter_all.h"

#include <vector>

#include "city/building_block.h"

namespace rubble {

void ShatterAllBlocks() {
  std::vector<BuildingBlock*> blocks = SceneGraph::Current().FindObjectsOfType<BuildingBlock>();
  // Handles: a shatter switches its block off and may bring others down.
  std::vector<Ref<BuildingBlock>> refs(blocks.begin(), blocks.end());
  for (auto& block : refs)
    if (BuildingBlock* b = block.Get()) b->Shatter(0);
}

void ShatterAllOnce::Update() {
  if (++_frames < 5) return;
  ShatterAllBlocks();
  SetEnabled(false);
}

}  // namespace rubble
