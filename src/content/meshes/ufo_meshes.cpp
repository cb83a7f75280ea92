/*
 * Builds the saucer's hull, its rim lights, its glow and the wedges of its wreck from fixed
 * dimensions around a common origin. The widest ring lies at y = 0 with radius 2.8, and the other
 * parts are measured against it, so a change to the hull's size has to be carried through the
 * functions below.
 */
#include "content/meshes/ufo_meshes.h"

#include <cmath>

#include "content/meshes/palette.h"

namespace rubble {
namespace {
constexpr int kSides = 12;
const FaceStyle kHull{{178, 186, 198, 255}, {}};
const FaceStyle kBelly{{104, 112, 126, 255}, {}};
const FaceStyle kGlass{{90, 220, 200, 255}, {}};
const FaceStyle kTrim{{60, 64, 76, 255}, {}};
}  // namespace

std::shared_ptr<Mesh> BuildSaucerMesh() {
  MeshBuilder b;
  b.AddFrustum({0, 0, 0}, {0, 0.45f, 0}, 2.8f, 1.3f, kSides, kHull, kHull);
  b.AddFrustum({0, 0, 0}, {0, -0.4f, 0}, 2.8f, 1.5f, kSides, kBelly, kBelly);
  // A band slightly wider than the hull covers the seam where the two cones meet at y = 0.
  b.AddCylinder({0, -0.05f, 0}, {0, 0.1f, 0}, 2.85f, kSides, kTrim, kTrim);
  b.AddFrustum({0, 0.45f, 0}, {0, 0.55f, 0}, 1.05f, 0.6f, kSides, kGlass, kGlass);
  // Continues the lower glass exactly where it ends: 0.45 + 0.55 = 1.0 high, radius 0.6.
  b.AddFrustum({0, 1.0f, 0}, {0, 0.22f, 0}, 0.6f, 0.15f, kSides, kGlass, kGlass);
  return b.Build();
}

std::shared_ptr<Mesh> BuildSaucerLightsMesh() {
  MeshBuilder b;
  const FaceStyle on{Palette::Yellow, {}}, off{Palette::Orange, {}};
  for (int i = 0; i < 10; ++i) {
    float a = 2 * Mathf::PI * static_cast<float>(i) / 10;
    Vector3 at{2.9f * std::cos(a), 0, 2.9f * std::sin(a)};
    // Colours alternate; with an even number of lamps the pattern also closes where the last meets
    // the first.
    b.AddBox(at, {0.28f, 0.2f, 0.28f}, i % 2 ? on : off);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildSaucerGlowMesh() {
  MeshBuilder b;
  const FaceStyle glow{{80, 255, 190, 200}, {}};
  // Starts 0.05 below the hull's underside at -0.4, so the two surfaces don't coincide.
  b.AddFrustum({0, -0.45f, 0}, {0, -0.05f, 0}, 1.4f, 1.1f, kSides, glow, glow);
  return b.Build();
}

std::shared_ptr<Mesh> BuildSaucerShardMesh(int part) {
  // A wedge of the hull from its centre line out to the rim.
  MeshBuilder b;
  // Parts 0, 1 and 2 start at 0, 120 and 240 degrees.
  const float a0 = 2 * Mathf::PI * static_cast<float>(part) / 3;
  // Three parts of four steps make twelve facets, the same 30 degree steps as the hull's kSides.
  const int steps = 4;
  for (int i = 0; i < steps; ++i) {
    float u0 = a0 + 2 * Mathf::PI / 3 * static_cast<float>(i) / steps;
    float u1 = a0 + 2 * Mathf::PI / 3 * static_cast<float>(i + 1) / steps;
    Vector3 r0{2.8f * std::cos(u0), 0, 2.8f * std::sin(u0)};
    Vector3 r1{2.8f * std::cos(u1), 0, 2.8f * std::sin(u1)};
    const Vector3 top[] = {{0, 0.45f, 0}, r1, r0};
    const Vector3 bottom[] = {{0, -0.4f, 0}, r0, r1};
    b.AddPolygonFacing(top, {0, 1, 0}, kHull);
    b.AddPolygonFacing(bottom, {0, -1, 0}, kBelly);
  }
  // The two broken faces.
  const float a1 = a0 + 2 * Mathf::PI / 3;
  const Vector3 c0{0, 0.45f, 0}, c1{0, -0.4f, 0};
  const Vector3 startCut[] = {c0, {2.8f * std::cos(a0), 0, 2.8f * std::sin(a0)}, c1};
  const Vector3 endCut[] = {c0, {2.8f * std::cos(a1), 0, 2.8f * std::sin(a1)}, c1};
  // The cut's normal points away from the wedge: for part 0 it is -z, while the wedge lies towards
  // +z.
  b.AddPolygonFacing(startCut, {std::sin(a0), 0, -std::cos(a0)}, kTrim);
  b.AddPolygonFacing(endCut, {-std::sin(a1), 0, std::cos(a1)}, kTrim);
  return b.Build();
}

}  // namespace rubble
