/*
 * Assembles aircraft, propeller and tracer meshes from frustums, boxes and prisms placed by fixed
 * coordinates. Both aircraft builders follow the same path: hull, attached boxes and band,
 * mirrored wings and tailplanes, then the fin, all gathered in one MeshBuilder and turned into a
 * single body mesh. Propellers are not part of that mesh; the builders return hub positions
 * instead, which must be kept in step with the nose or nacelle coordinates.
 */
#include "content/meshes/aircraft_meshes.h"

#include <cmath>

#include "content/meshes/palette.h"

namespace rubble {
namespace {

// Side count for the round parts, shared so that bands and hull have matching facets; the
// propeller disc uses its own 16.
constexpr int kRound = 8;

// A body of revolution along z from (z, radius) stations.
void AddFuselage(MeshBuilder& b, std::span<const Vector2> stations, const FaceStyle& style,
                 float x = 0, float y = 0) {
  // In a station, x holds the z position and y the radius. A segment that starts at radius 0 is
  // built backwards from its wide end, so the frustum's base is never that point: the bomber's
  // tail starts at z -3.6 with radius 0.3 and runs 0.6 back to nothing.
  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    Vector2 s0 = stations[i], s1 = stations[i + 1];
    if (s0.y <= 0)
      b.AddFrustum({x, y, s1.x}, {0, 0, s0.x - s1.x}, s1.y, 0, kRound, style, style);
    else
      b.AddFrustum({x, y, s0.x}, {0, 0, s1.x - s0.x}, s0.y, s1.y, kRound, style, style);
  }
}

// A tapered flat surface from a root chord at `root` to a tip chord at `tip`
// (each a leading and trailing z, at the given x), `thickness` thick.
void AddWing(MeshBuilder& b, float rootX, Vector2 root, float tipX, Vector2 tip, float y,
             float thickness, const FaceStyle& style) {
  // The outline runs root leading, tip leading, tip trailing, root trailing. Mirroring x for the
  // other wing reverses its winding, so AddPrism receives both directions.
  const Vector3 outline[] = {
      {rootX, y, root.x}, {tipX, y, tip.x}, {tipX, y, tip.y}, {rootX, y, root.y}};
  b.AddPrism(outline, {0, thickness, 0}, style, style);
}

// The same in the vertical plane (a fin): root at y0, tip at y1.
void AddFin(MeshBuilder& b, float y0, Vector2 root, float y1, Vector2 tip, float thickness,
            const FaceStyle& style) {
  const Vector3 outline[] = {{0, y0, root.x}, {0, y1, tip.x}, {0, y1, tip.y}, {0, y0, root.y}};
  b.AddPrism(outline, {thickness, 0, 0}, style, style);
}

}  // namespace

AircraftMesh BuildBomberMesh() {
  MeshBuilder b;
  const FaceStyle body{Palette::Olive, {}}, belly{{150, 154, 140, 255}, {}},
      glass{Palette::Glass, {}}, band{Palette::Yellow, {}}, metal{Palette::Steel, {}};
  const Vector2 hull[] = {{-4.2f, 0.0f}, {-3.6f, 0.3f}, {-1.0f, 0.62f},
                          {2.4f, 0.62f}, {3.5f, 0.45f}, {3.9f, 0.0f}};
  AddFuselage(b, hull, body);
  b.AddBox({0, -0.45f, 0.6f}, {0.9f, 0.25f, 3.0f}, belly);  // the bomb bay
  b.AddBox({0, 0.42f, 2.7f}, {0.7f, 0.3f, 0.8f}, glass);    // cockpit
  b.AddBox({0, 0.0f, 3.7f}, {0.5f, 0.35f, 0.3f}, glass);    // nose glazing
  // The band must be wider than the tapering hull to show: the hull's radius is about 0.55 to 0.58
  // over this stretch, against 0.6 here.
  b.AddCylinder({0, 0, -1.6f}, {0, 0, 0.3f}, 0.6f, kRound, band, band);
  // s mirrors each part across x = 0. The first call is the main wing, whose root at 0.5 sits
  // inside the hull's 0.62 radius; the second is the tailplane.
  for (float s : {-1.0f, 1.0f}) {
    AddWing(b, s * 0.5f, {1.3f, -0.3f}, s * 5.0f, {0.5f, -0.2f}, 0.05f, 0.16f, body);
    AddWing(b, s * 0.3f, {-3.3f, -4.1f}, s * 1.9f, {-3.7f, -4.1f}, 0.1f, 0.1f, body);
  }
  AddFin(b, 0.3f, {-2.9f, -4.1f}, 1.9f, {-3.7f, -4.15f}, 0.12f, body);
  AircraftMesh out;
  for (float x : {-3.4f, -1.7f, 1.7f, 3.4f}) {
    const Vector2 nacelle[] = {{-0.9f, 0.16f}, {0.6f, 0.28f}, {1.1f, 0.22f}};
    AddFuselage(b, nacelle, metal, x, 0.05f);
    // The nacelle ends at z 1.1, so the hub sits 0.1 in front of it. Moving a nacelle means moving
    // its hub too.
    out.propellerHubs.push_back({x, 0.05f, 1.2f});
  }
  out.body = b.Build();
  return out;
}

AircraftMesh BuildAttackPlaneMesh() {
  MeshBuilder b;
  const FaceStyle body{{96, 108, 118, 255}, {}}, belly{{170, 180, 188, 255}, {}},
      glass{Palette::Glass, {}}, stripe{Palette::SignalRed, {}}, metal{Palette::Steel, {}};
  const Vector2 hull[] = {{-2.6f, 0.0f}, {-2.2f, 0.2f}, {-0.4f, 0.45f},
                          {1.3f, 0.5f},  {2.1f, 0.42f}, {2.3f, 0.3f}};
  AddFuselage(b, hull, body);
  b.AddBox({0, -0.3f, 0.4f}, {0.6f, 0.2f, 2.0f}, belly);
  b.AddBox({0, 0.48f, 0.5f}, {0.5f, 0.36f, 1.2f}, glass);  // bubble canopy
  b.AddCylinder({0, 0, 1.6f}, {0, 0, 0.25f}, 0.51f, kRound, stripe, stripe);
  for (float s : {-1.0f, 1.0f}) {
    AddWing(b, s * 0.4f, {0.9f, -0.5f}, s * 3.1f, {0.3f, -0.3f}, -0.2f, 0.14f, body);
    AddWing(b, s * 0.2f, {-1.9f, -2.6f}, s * 1.3f, {-2.2f, -2.6f}, 0.05f, 0.08f, body);
    // A cannon pod under each wing.
    const Vector2 pod[] = {{-0.3f, 0.08f}, {1.4f, 0.1f}, {1.6f, 0.05f}};
    AddFuselage(b, pod, metal, s * 1.3f, -0.32f);
  }
  AddFin(b, 0.2f, {-1.6f, -2.6f}, 1.3f, {-2.2f, -2.6f}, 0.1f, body);
  AircraftMesh out;
  // The hull ends in a blunt nose at z 2.3, and the hub is 0.05 ahead of it.
  out.propellerHubs.push_back({0, 0, 2.35f});
  out.body = b.Build();
  return out;
}

std::shared_ptr<Mesh> BuildPropellerMesh(float radius, Color32 blades, Color32 spinner) {
  MeshBuilder b;
  const FaceStyle blade{blades, {}}, cap{spinner, {}};
  b.AddFrustum({0, 0, 0}, {0, 0, radius * 0.35f}, radius * 0.16f, 0, kRound, cap, cap);
  for (int k = 0; k < 3; ++k) {
    float a = 120.0f * static_cast<float>(k) * Mathf::Deg2Rad;
    // dir points along the blade and side is dir turned a quarter turn in the xy plane. For radius
    // 1 a blade runs from 0.12 to 1 and narrows from 0.16 to 0.10 wide; its root starts within the
    // spinner's base radius of 0.16.
    Vector3 dir{std::cos(a), std::sin(a), 0};
    Vector3 side{-dir.y, dir.x, 0};
    Vector3 c0 = dir * (radius * 0.12f), c1 = dir * radius;
    const Vector3 outline[] = {c0 - side * (radius * 0.08f), c1 - side * (radius * 0.05f),
                               c1 + side * (radius * 0.05f), c0 + side * (radius * 0.08f)};
    b.AddPrism(outline, {0, 0, 0.04f}, blade, blade);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildPropellerDiscMesh(float radius) {
  MeshBuilder b;
  // Height 0.02 is the middle of the blades' 0.04 thickness. The ring is added once per direction,
  // so the disc has a face towards both front and back.
  std::vector<Vector3> ring = RingPoints({0, 0, 0.02f}, {0, 0, 1}, radius, 16);
  b.AddPolygonFacing(ring, {0, 0, 1}, {{220, 220, 220, 70}, {}});
  b.AddPolygonFacing(ring, {0, 0, -1}, {{220, 220, 220, 70}, {}});
  return b.Build();
}

std::shared_ptr<Mesh> BuildTracerMesh() {
  MeshBuilder b;
  b.AddBox({0, 0, 0}, {0.1f, 0.1f, 0.6f}, {{255, 236, 150, 255}, {}});
  return b.Build();
}

}  // namespace rubble
