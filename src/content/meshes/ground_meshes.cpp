/*
 * Lays flat ground out of boxes: a thick slab first, then thin strips on its top face for paint or
 * joints. The line helpers put a strip's underside at y = 0, which suits the street, while the
 * pavement places its joints at kerb height itself.
 */
#include "content/meshes/ground_meshes.h"

#include <cmath>

#include "content/meshes/palette.h"

namespace rubble {
namespace {

constexpr float kPaint = 0.01f;  // markings stand this proud of the asphalt
constexpr float kLineWidth = 0.15f;

void AddLine(MeshBuilder& b, float x0, float x1, float z, Color32 color) {
  b.AddBox({0.5f * (x0 + x1), 0.5f * kPaint, z}, {x1 - x0, kPaint, kLineWidth}, {color, {}});
}

void AddDashedLine(MeshBuilder& b, float length, float z) {
  constexpr float kDash = 1.5f, kGap = 1.5f;
  const float start = -0.5f * length;
  // Starting half a gap in leaves room at both ends, so streets laid end to end keep the rhythm
  // when their length is a multiple of 3. A length of 12 gives dashes from -5.25, -2.25, 0.75 and
  // 3.75, the last ending at 5.25.
  for (float x = start + 0.5f * kGap; x + kDash <= start + length; x += kDash + kGap)
    AddLine(b, x, x + kDash, z, Palette::LaneWhite);
}

}  // namespace

std::shared_ptr<Mesh> BuildStreet(float length, float width, int lanes, float thickness) {
  MeshBuilder b;
  b.AddBox({0, -0.5f * thickness, 0}, {length, thickness, width}, {Palette::Asphalt, {}});
  const float edge = 0.5f * width - 0.3f;
  AddLine(b, -0.5f * length, 0.5f * length, -edge, Palette::LaneWhite);
  AddLine(b, -0.5f * length, 0.5f * length, edge, Palette::LaneWhite);
  for (int i = 1; i < lanes; ++i) {
    float z = -edge + 2 * edge * static_cast<float>(i) / static_cast<float>(lanes);
    if (lanes % 2 == 0 && 2 * i == lanes)
      AddLine(b, -0.5f * length, 0.5f * length, z, Palette::LaneYellow);
    else
      AddDashedLine(b, length, z);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildPavement(float length, float width, float kerbHeight, float thickness) {
  MeshBuilder b;
  const FaceStyle paving{Palette::Paving, {}}, kerb{Palette::Kerb, {}};
  // The block reaches from the kerb top down to -thickness: 0.3 and 0.15 give a height of 0.45
  // centred at -0.075, so its underside is level with that of a street of equal thickness.
  const float height = thickness + kerbHeight;
  b.AddBoxFaces({0, kerbHeight - 0.5f * height, 0}, {length, height, width},
                BoxStyles{kerb, kerb, kerb, paving, kerb, kerb});
  // Joints between paving slabs, one every 1.5 units.
  constexpr float kSlab = 1.5f;
  // A remainder lengthens the last slab: a length of 7 gives joints at -2, -0.5 and 1.
  const int joints = static_cast<int>(std::floor(length / kSlab));
  for (int i = 1; i < joints; ++i) {
    float x = -0.5f * length + kSlab * static_cast<float>(i);
    b.AddBox({x, kerbHeight + 0.5f * kPaint, 0}, {0.06f, kPaint, width}, {Palette::Kerb, {}});
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildGroundSlab(const Vector3& size, Color32 top, Color32 sides) {
  MeshBuilder b;
  const FaceStyle s{sides, {}}, t{top, {}};
  b.AddBoxFaces({0, -0.5f * size.y, 0}, size, BoxStyles{s, s, s, t, s, s});
  return b.Build();
}

}  // namespace rubble
