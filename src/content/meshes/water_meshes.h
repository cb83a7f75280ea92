#pragma once
// Water surfaces for the wave-carrying water: a grid of vertices the waves may
// raise (red above 0 in their colour) and, for a side view, a skirt hanging
// from the grid's front row whose lower edge stays put (red 0), so the wave's
// profile shows from the side. Positions are in the water object's space.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/mesh.h"

namespace rubble {

struct WaterSurfaceDesc {
  float x0 = -100, x1 = 100, dx = 1;  // columns along the waves' way
  std::vector<float> rows;            // z of each row, front (smallest z) first
  std::function<float(float x, float z)> restY;
  Color32 surface;        // the raised surface (its red must be above 0)
  Color32 deep;           // the skirt's fixed lower edge (red 0)
  bool skirt = false;     // hang a skirt from the front row
  float skirtZ = 0;       // where the skirt hangs
  float skirtBottom = 0;  // its fixed lower edge
};

std::shared_ptr<Mesh> BuildWaterSurfaceMesh(const WaterSurfaceDesc& desc);

}  // namespace rubble
