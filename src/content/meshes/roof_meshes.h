#pragma once
// Roofs that cap a building. Each stands on the top face of the storey below:
// its origin is the centre of its own bottom face and `footprint` is the
// storey's size in x and z.
#include <memory>

#include "content/meshes/mesh_builder.h"

namespace rubble {

struct RoofLook {
  Color32 roof;    // slab top, or the tiles of a pitched roof
  Color32 trim;    // parapet, slab edge, gable ends
  Color32 detail;  // chimney, mast, tank
};

// A slab with a low parapet round its edge.
std::shared_ptr<Mesh> BuildFlatRoof(Vector2 footprint, const RoofLook& look);
// A gable roof with its ridge along the longer side, a small overhang and a chimney.
std::shared_ptr<Mesh> BuildPitchedRoof(Vector2 footprint, float ridgeHeight, const RoofLook& look);
// The flat roof with a radio mast and a red light on its tip.
std::shared_ptr<Mesh> BuildAntennaRoof(Vector2 footprint, float mastHeight, const RoofLook& look);
// The flat roof with a water tank on legs.
std::shared_ptr<Mesh> BuildWaterTankRoof(Vector2 footprint, const RoofLook& look);

}  // namespace rubble
