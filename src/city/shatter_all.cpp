#include "city/shatter_all.h"

#include <algorithm>
#include <vector>

#include "city/building_block.h"

namespace rubble {

void ShatterAllBlocks() {
  std::vector<BuildingBlock*> blocks = SceneGraph::Current().FindObjectsOfType<BuildingBlock>();
  // Lowest first: when the breaks are spread over a few frames (ShatterQueue),
  // every building starts at its foot at once and the storeys above drop
  // after it, instead of one street after another.
  std::stable_sort(blocks.begin(), blocks.end(), [](BuildingBlock* a, BuildingBlock* b) {
    return a->transform()->position().y < b->transform()->position().y;
  });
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
