/*
 * Builds loose props around the origin, mostly by adding boxes and cylinders to a plain core so
 * that trim stands out from it. Sizes are mainly fractions of the arguments, though the
 * container's trim has fixed depths. The boulder is different: it moves the corners of an
 * icosahedron by seeded random amounts and can also hand those corners back to the caller.
 */
#include "content/meshes/prop_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/meshes/palette.h"
#include "content/meshes/seeded_random.h"

namespace rubble {
namespace {
constexpr Color32 kWood{196, 148, 92, 255}, kDarkWood{132, 92, 54, 255};
constexpr Color32 kIron{62, 64, 72, 255}, kRust{178, 74, 40, 255};
constexpr Color32 kRock{132, 124, 114, 255}, kDarkRock{104, 98, 92, 255};

// The triangle (a, b, c) turned to face away from the origin.
void AddOutward(MeshBuilder& b, const Vector3& a, const Vector3& c1, const Vector3& c2,
                const FaceStyle& style) {
  // The sum of the corners is three times the middle of the triangle, so its dot product with the
  // normal tells whether the face looks away from the origin. This holds for solids that surround
  // the origin; otherwise swapping two corners could turn a face inwards.
  Vector3 n = Vector3::Cross(c1 - a, c2 - a);
  if (Vector3::Dot(n, a + c1 + c2) >= 0)
    b.AddTriangle(a, c1, c2, style);
  else
    b.AddTriangle(a, c2, c1, style);
}
}  // namespace

std::shared_ptr<Mesh> BuildCrateMesh(float size) {
  MeshBuilder b;
  // `out` makes a bar longer than the crate by 2% at either end. For size 1 the bars run from
  // -0.52 to 0.52, and the cross boards end at the same 0.52, so the finished mesh is slightly
  // larger than `size`.
  const float h = 0.5f * size, bar = 0.12f * size, out = size + 0.04f * size;
  b.AddBox({}, {size, size, size}, {kWood, {}});
  const FaceStyle frame{kDarkWood, {}};
  // Twelve edge bars standing a little proud of the boards.
  for (float u : {-1.0f, 1.0f})
    for (float v : {-1.0f, 1.0f}) {
      // The two signs pick one of the four edges parallel to an axis, and each round adds a bar
      // for x, y and z, which makes twelve.
      b.AddBox({0, u * (h - 0.5f * bar), v * (h - 0.5f * bar)}, {out, bar, bar}, frame);
      b.AddBox({u * (h - 0.5f * bar), 0, v * (h - 0.5f * bar)}, {bar, out, bar}, frame);
      b.AddBox({u * (h - 0.5f * bar), v * (h - 0.5f * bar), 0}, {bar, bar, out}, frame);
    }
  // A board across the front and back.
  for (float s : {-1.0f, 1.0f})
    b.AddBox({0, 0, s * (h + 0.01f * size)}, {size * 0.9f, bar, 0.02f * size}, frame);
  return b.Build();
}

std::shared_ptr<Mesh> BuildBarrelMesh(float radius, float height) {
  MeshBuilder b;
  // Body, band and hoops have radii of 1, 1.02 and 1.05 times `radius`, and 12 sides each. Equal
  // side counts keep their corners in line; with a different count the body's corners would poke
  // through the yellow band, whose flats lie at only 1.02 * cos(15 degrees) = 0.985.
  const FaceStyle red{Palette::SignalRed, {}}, hoop{kIron, {}}, band{Palette::Yellow, {}};
  const float h = 0.5f * height;
  b.AddCylinder({0, -h, 0}, {0, height, 0}, radius, 12, red, red);
  for (float y : {-0.62f * h, 0.62f * h})
    b.AddCylinder({0, y - 0.03f * height, 0}, {0, 0.06f * height, 0}, radius * 1.05f, 12, hoop,
                  hoop);
  b.AddCylinder({0, -0.1f * height, 0}, {0, 0.2f * height, 0}, radius * 1.02f, 12, band, band);
  // The lid's rim and its bung.
  b.AddCylinder({0, h, 0}, {0, 0.03f * height, 0}, radius * 0.9f, 12, hoop, hoop);
  // The bung starts on the lid like the rim but is twice as tall, so half of it shows above.
  b.AddCylinder({0.4f * radius, h, 0}, {0, 0.06f * height, 0}, 0.12f * radius, 6, hoop, hoop);
  return b.Build();
}

std::shared_ptr<Mesh> BuildWreckingBallMesh(float radius) {
  MeshBuilder b;
  const FaceStyle iron{kIron, {}}, shine{{92, 96, 106, 255}, {}};
  // Latitude bands: frustums between rings, closed each, together a ball.
  const int bands = 7;
  for (int i = 0; i < bands; ++i) {
    // Latitudes run from -90 to 90 degrees in seven equal steps; height is the sine and ring
    // radius the cosine. Band 3 spans about -12.9 to 12.9 degrees, so it straddles the equator
    // with y from -0.22 to 0.22 and rings of 0.97 for a radius of 1.
    float a0 = -90 + 180.0f * static_cast<float>(i) / bands;
    float a1 = -90 + 180.0f * static_cast<float>(i + 1) / bands;
    float y0 = radius * std::sin(a0 * Mathf::Deg2Rad), y1 = radius * std::sin(a1 * Mathf::Deg2Rad);
    float r0 = radius * std::cos(a0 * Mathf::Deg2Rad), r1 = radius * std::cos(a1 * Mathf::Deg2Rad);
    // At the poles the cosine is about 0, and a base ring that small has no usable area. The floor
    // of 0.02 leaves a tiny flat cap there instead.
    b.AddFrustum({0, y0, 0}, {0, y1 - y0, 0}, std::max(r0, 0.02f * radius),
                 std::max(r1, 0.02f * radius), 14, i % 2 ? shine : iron, iron);
  }
  // The shackle on top and the stub of its chain.
  b.AddCylinder({0, radius * 0.92f, 0}, {0, radius * 0.2f, 0}, radius * 0.28f, 8, iron, iron);
  // Links sit 0.22 radii apart and are 0.2 long, and every other one swaps its x and z sizes, a
  // quarter turn as in a real chain. The first begins at 1.1 radii, inside the shackle that ends
  // at 1.12.
  for (int k = 0; k < 3; ++k)
    b.AddBox({0, radius * (1.2f + 0.22f * k), 0},
             k % 2 ? Vector3{radius * 0.06f, radius * 0.2f, radius * 0.16f}
                   : Vector3{radius * 0.16f, radius * 0.2f, radius * 0.06f},
             iron);
  return b.Build();
}

std::shared_ptr<Mesh> BuildContainerMesh(const Vector3& size, Color32 paint) {
  MeshBuilder b;
  const FaceStyle body{paint, {}};
  // Scaling by 0.75 cannot leave the byte range, and the cast drops the fraction: 250 becomes 187.
  // The alpha is always 255, whatever the paint has.
  const Color32 darker{static_cast<uint8_t>(paint.r * 0.75f), static_cast<uint8_t>(paint.g * 0.75f),
                       static_cast<uint8_t>(paint.b * 0.75f), 255};
  const FaceStyle rib{darker, {}}, bar{Palette::Steel, {}};
  b.AddBox({}, size, body);
  const Vector3 h = size * 0.5f;
  // Corrugations along both long sides, a frame round both ends.
  const int ribs = 9;
  for (int i = 0; i < ribs; ++i) {
    // Ribs sit in the middle of nine equal strips, which keeps them half a strip away from the
    // ends: a length of 9 puts them at -4, -3 and so on up to 4.
    float x = -h.x + size.x * (static_cast<float>(i) + 0.5f) / ribs;
    for (float s : {-1.0f, 1.0f})
      b.AddBox({x, 0, s * (h.z + 0.02f)}, {0.12f * size.y, size.y * 0.9f, 0.04f}, rib);
  }
  // Here s is the end, and +x is the one with the steel locking bars. The trim lies outside the
  // box, so the mesh exceeds `size` by 0.05 at either end and by 0.04 on either long side.
  for (float s : {-1.0f, 1.0f}) {
    b.AddBox({s * (h.x + 0.02f), h.y - 0.06f, 0}, {0.04f, 0.12f, size.z}, rib);
    b.AddBox({s * (h.x + 0.02f), -h.y + 0.06f, 0}, {0.04f, 0.12f, size.z}, rib);
    // The doors' locking bars at one end, the frame posts at both.
    for (float z : {-0.42f, 0.42f})
      b.AddBox({s * (h.x + 0.03f), 0, z * size.z}, {0.04f, size.y * 0.86f, 0.06f},
               s > 0 ? bar : rib);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildBeamMesh(float length, float width, float height) {
  MeshBuilder b;
  const FaceStyle steel{kRust, {}}, web{{150, 60, 34, 255}, {}};
  // The web takes the height that both flanges leave, so the three boxes meet without overlap. A
  // height of 1 gives flanges of 0.18 centred at 0.41 and -0.41 and a web of 0.64.
  const float flange = 0.18f * height;
  b.AddBox({0, 0.5f * height - 0.5f * flange, 0}, {length, flange, width}, steel);
  b.AddBox({0, -0.5f * height + 0.5f * flange, 0}, {length, flange, width}, steel);
  b.AddBox({}, {length, height - 2 * flange, 0.22f * width}, web);
  return b.Build();
}

std::shared_ptr<Mesh> BuildBoulderMesh(float radius, uint32_t seed,
                                       std::vector<Vector3>* hullPoints) {
  const float t = (1 + std::sqrt(5.0f)) / 2;
  std::array<Vector3, 12> v = {{{-1, t, 0},
                                {1, t, 0},
                                {-1, -t, 0},
                                {1, -t, 0},
                                {0, -1, t},
                                {0, 1, t},
                                {0, -1, -t},
                                {0, 1, -t},
                                {t, 0, -1},
                                {t, 0, 1},
                                {-t, 0, -1},
                                {-t, 0, 1}}};
  SeededRandom random(seed);
  for (Vector3& p : v) {
    // Normalising first makes the distance from the origin depend on `radius` and the random
    // factor alone. The squash comes after it, so for a radius of 1 no corner rises above 1.12 *
    // 0.82 = 0.92.
    p = p.Normalized() * radius * random.Range(0.8f, 1.12f);
    p.y *= 0.82f;  // a little squat, so it sits
  }
  // Indices into the corner list above, whose order must not change. The winding here does not
  // matter, since AddOutward turns the faces.
  static const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                   {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                   {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                   {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  MeshBuilder b;
  for (int f = 0; f < 20; ++f)
    AddOutward(b, v[static_cast<size_t>(faces[f][0])], v[static_cast<size_t>(faces[f][1])],
               v[static_cast<size_t>(faces[f][2])], {f % 3 ? kRock : kDarkRock, {}});
  // The caller gets the twelve corners as drawn, after the random push and the squash, in place of
  // whatever the vector held. Null means they are not wanted.
  if (hullPoints) hullPoints->assign(v.begin(), v.end());
  return b.Build();
}

}  // namespace rubble
