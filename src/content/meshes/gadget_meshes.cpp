/*
 * Builds small props directly from boxes, prisms and polygons: a wired charge, its lamp, and a
 * portal's ring and film. Unlike the creature parts nothing is cached, so every call makes a new
 * mesh and a caller that wants to share one must keep it.
 */
#include "content/meshes/gadget_meshes.h"

#include <cmath>

#include "content/meshes/palette.h"

namespace rubble {

std::shared_ptr<Mesh> BuildChargeMesh() {
  MeshBuilder b;
  const FaceStyle putty{{232, 222, 186, 255}, {}}, tape{Palette::Black, {}},
      box{{70, 74, 82, 255}, {}}, red{Palette::SignalRed, {}}, blue{{40, 110, 220, 255}, {}};
  b.AddBox({0, 0, 0.14f}, {1.0f, 0.6f, 0.28f}, putty);
  // The tape is slightly larger than the brick in y and z, so its faces stand clear of the brick's
  // and do not flicker against them.
  for (float x : {-0.3f, 0.3f}) b.AddBox({x, 0, 0.145f}, {0.12f, 0.62f, 0.3f}, tape);
  // The detonator on the front, wired into the brick.
  b.AddBox({0, 0.05f, 0.34f}, {0.34f, 0.24f, 0.14f}, box);
  b.AddBox({-0.22f, 0.08f, 0.31f}, {0.16f, 0.03f, 0.03f}, red);
  b.AddBox({0.22f, 0.02f, 0.31f}, {0.16f, 0.03f, 0.03f}, blue);
  return b.Build();
}

std::shared_ptr<Mesh> BuildChargeLightMesh() {
  MeshBuilder b;
  b.AddBox({}, {0.09f, 0.09f, 0.05f}, {Palette::SignalRed, {}});
  return b.Build();
}

std::shared_ptr<Mesh> BuildPortalRingMesh(float radius, Color32 ring, Color32 studs) {
  MeshBuilder b;
  const FaceStyle band{ring, {}}, stud{studs, {}};
  const int segments = 24;
  const float width = 0.36f, depth = 0.3f;
  for (int i = 0; i < segments; ++i) {
    // The end angle uses the same formula as the next start angle, so neighbouring pieces meet at
    // the same corners.
    float a0 = 2 * Mathf::PI * static_cast<float>(i) / segments;
    float a1 = 2 * Mathf::PI * static_cast<float>(i + 1) / segments;
    Vector3 d0{std::cos(a0), std::sin(a0), 0}, d1{std::cos(a1), std::sin(a1), 0};
    float in = radius - width / 2, out = radius + width / 2;
    const Vector3 outline[] = {
        d0 * in + Vector3(0, 0, -depth / 2), d0 * out + Vector3(0, 0, -depth / 2),
        d1 * out + Vector3(0, 0, -depth / 2), d1 * in + Vector3(0, 0, -depth / 2)};
    b.AddPrism(outline, {0, 0, depth}, band, band);
    // Every fourth of 24 pieces gives six studs, 60 degrees apart, on the -z side only.
    if (i % 4 == 0)
      b.AddBox(d0 * radius + Vector3(0, 0, -depth / 2 - 0.06f), {0.22f, 0.22f, 0.12f}, stud);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildPortalFilmMesh(float radius, Color32 tint) {
  MeshBuilder b;
  std::vector<Vector3> disc = RingPoints({}, {0, 0, 1}, radius, 24);
  // The same outline is added facing both ways, so the film can be seen from either side when back
  // faces are culled.
  b.AddPolygonFacing(disc, {0, 0, -1}, {tint, {}});
  b.AddPolygonFacing(disc, {0, 0, 1}, {tint, {}});
  return b.Build();
}

}  // namespace rubble
