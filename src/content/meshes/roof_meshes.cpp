/*
 * Builds four kinds of roof, each as one mesh put together from simple solids in a MeshBuilder
 * local to the call. The flat, antenna and water tank roofs start with AddFlatRoof, and the latter
 * two stand their furniture on the height it returns. The pitched roof shares none of that: it
 * extrudes a triangular gable along its ridge. Heights count from y = 0, the underside of the
 * roof.
 */
#include "content/meshes/roof_meshes.h"

#include <algorithm>

#include "content/meshes/palette.h"

namespace rubble {
namespace {

constexpr float kSlab = 0.2f;
constexpr float kParapetHeight = 0.45f;
constexpr float kParapetWidth = 0.2f;

// Returns the height of the slab's top, where roof furniture stands.
float AddFlatRoof(MeshBuilder& b, Vector2 footprint, const RoofLook& look) {
  const FaceStyle top{look.roof, {}}, trim{look.trim, {}};
  // The fourth style belongs to the top face, so that face alone takes the roof colour; the slab's
  // edges and underside take the trim.
  b.AddBoxFaces({0, kSlab * 0.5f, 0}, {footprint.x, kSlab, footprint.y},
                BoxStyles{trim, trim, trim, top, trim, trim});
  const float y = kSlab + kParapetHeight * 0.5f;
  const float zEdge = 0.5f * (footprint.y - kParapetWidth);
  const float xEdge = 0.5f * (footprint.x - kParapetWidth);
  // The walls along z give up both wall widths to fit between the walls along x, so the corners
  // don't overlap: a depth of 6 leaves 5.6.
  const float inner = footprint.y - 2 * kParapetWidth;
  for (float s : {-1.0f, 1.0f}) {
    b.AddBox({0, y, s * zEdge}, {footprint.x, kParapetHeight, kParapetWidth}, trim);
    b.AddBox({s * xEdge, y, 0}, {kParapetWidth, kParapetHeight, inner}, trim);
  }
  return kSlab;
}

}  // namespace

std::shared_ptr<Mesh> BuildFlatRoof(Vector2 footprint, const RoofLook& look) {
  MeshBuilder b;
  AddFlatRoof(b, footprint, look);
  return b.Build();
}

std::shared_ptr<Mesh> BuildPitchedRoof(Vector2 footprint, float ridgeHeight, const RoofLook& look) {
  constexpr float kOverhang = 0.15f;
  MeshBuilder b;
  // Build with the ridge along x, then turn it when the footprint is deeper than wide.
  const bool alongX = footprint.x >= footprint.y;
  const float length = (alongX ? footprint.x : footprint.y) + 2 * kOverhang;
  const float span = (alongX ? footprint.y : footprint.x) + 2 * kOverhang;
  // Set before the prism and the chimney are added, so that both are turned together.
  if (!alongX) b.SetTransform(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)));
  const Vector3 gable[] = {{-0.5f * length, 0, -0.5f * span},
                           {-0.5f * length, 0, 0.5f * span},
                           {-0.5f * length, ridgeHeight, 0}};
  b.AddPrism(gable, {length, 0, 0}, {look.roof, {}}, {look.trim, {}});
  // The chimney rises from the slope on the -z side.
  const float chimneyZ = -0.25f * span;
  // A quarter of the span out from the ridge, the slope has dropped to half the ridge height.
  const float slopeY = ridgeHeight * 0.5f;
  // The box runs from slopeY / 2, hidden inside the roof, to 1.5 * slopeY + 0.7: for a ridge of 2,
  // from 0.5 to 2.2.
  b.AddBox({0.25f * length, slopeY + 0.35f, chimneyZ}, {0.4f, 0.7f + slopeY, 0.4f},
           {look.detail, {}});
  return b.Build();
}

std::shared_ptr<Mesh> BuildAntennaRoof(Vector2 footprint, float mastHeight, const RoofLook& look) {
  MeshBuilder b;
  const float y = AddFlatRoof(b, footprint, look);
  const FaceStyle mast{look.detail, {}};
  const Vector3 foot{0.2f * footprint.x, y, 0.15f * footprint.y};
  b.AddBox(foot + Vector3{0, 0.1f, 0}, {0.5f, 0.2f, 0.5f}, mast);
  b.AddCylinder(foot + Vector3{0, 0.2f, 0}, {0, mastHeight, 0}, 0.06f, 6, mast, mast);
  for (float h : {0.45f, 0.75f}) {
    float width = 1.2f - h;
    b.AddBox(foot + Vector3{0, 0.2f + h * mastHeight, 0}, {width, 0.05f, 0.05f}, mast);
  }
  b.AddBox(foot + Vector3{0, 0.2f + mastHeight + 0.06f, 0}, {0.16f, 0.12f, 0.16f},
           {Palette::SignalRed, {}});
  return b.Build();
}

std::shared_ptr<Mesh> BuildWaterTankRoof(Vector2 footprint, const RoofLook& look) {
  MeshBuilder b;
  const float y = AddFlatRoof(b, footprint, look);
  // Scales with the shorter side up to a cap: a side of 3 gives 0.66, while a side of 4 would give
  // 0.88 and is held at 0.7.
  const float radius = std::min(0.7f, 0.22f * std::min(footprint.x, footprint.y));
  const Vector3 centre{-0.15f * footprint.x, y, -0.1f * footprint.y};
  const float legHeight = 0.8f, tankHeight = 1.3f;
  const FaceStyle steel{Palette::Steel, {}}, tank{look.detail, {}};
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      b.AddBox(centre + Vector3{sx * 0.7f * radius, 0.5f * legHeight, sz * 0.7f * radius},
               {0.1f, legHeight, 0.1f}, steel);
  // The plate fills the 0.08 between the legs' tops and the tank's base, so a change to its
  // thickness must be repeated in `base`.
  b.AddBox(centre + Vector3{0, legHeight + 0.04f, 0}, {2 * radius, 0.08f, 2 * radius}, steel);
  const Vector3 base = centre + Vector3{0, legHeight + 0.08f, 0};
  b.AddCylinder(base, {0, tankHeight, 0}, radius, 8, tank, tank);
  b.AddFrustum(base + Vector3{0, tankHeight, 0}, {0, 0.45f * radius, 0}, radius * 1.05f, 0, 8,
               {look.trim, {}}, {look.trim, {}});
  return b.Build();
}

}  // namespace rubble
