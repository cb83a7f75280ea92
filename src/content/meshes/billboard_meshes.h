#pragma once
// Billboards: a board on two posts whose picture is animated by swapping
// whole meshes, one per frame. Every frame mesh holds the stand too, so the
// billboard is one object with one mesh filter. The origin is at the foot,
// between the posts; the picture faces -z, towards the side-view camera.
#include <array>
#include <memory>
#include <vector>

#include "content/meshes/mesh_builder.h"

namespace rubble {

enum class BillboardArt {
  Stripes,  // bold stripes marching sideways
  Sun,      // a sun rising over hills
  Arrow,    // an arrow sliding right
  Bars,     // a bouncing bar chart
};

struct BillboardDesign {
  BillboardArt art = BillboardArt::Stripes;
  int frameCount = 3;  // 2..4
  Vector2 boardSize{4.0f, 2.0f};
  float postHeight = 1.5f;
  Color32 frame;                  // posts and board edge
  std::array<Color32, 3> colors;  // background, figure, accent
};

std::vector<std::shared_ptr<Mesh>> BuildBillboardFrames(const BillboardDesign& design);

}  // namespace rubble
