/*
 * Assembles weapons from simple solids that overlap or touch, without cutting them where they
 * meet. Most bodies are profiles of (z, radius) stations which AddLathe turns into a row of
 * frustums, with bands and fins added over them. The meteor instead distorts a copy of the shared
 * ball, and the rocket stacks its parts along y.
 */
#include "content/meshes/projectile_meshes.h"

#include <vector>

#include "content/meshes/icosphere.h"
#include "content/meshes/palette.h"
#include "content/meshes/seeded_random.h"

namespace rubble {
namespace {

// Bands must have as many corners as the hull they wrap. A band of 0.21 has its flats at 0.21 *
// cos(22.5 degrees) = 0.194, so it clears a hull of 0.2 only because the corners line up.
constexpr int kRound = 8;  // corners of every round section

// A body of revolution along z from a list of (z, radius) stations; a radius
// of 0 at either end closes it with a point.
void AddLathe(MeshBuilder& b, std::span<const Vector2> stations, const FaceStyle& style) {
  // Neighbouring stations share a radius, so the pieces join without a step; their end caps at the
  // joint stay hidden inside the body. A single station draws nothing.
  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    Vector2 s0 = stations[i], s1 = stations[i + 1];
    // AddFrustum can narrow to a point at its top but needs a real ring at its base, so this piece
    // is built backwards.
    if (s0.y <= 0) {
      // A point at the back: build the cone from the wide end, pointing back.
      b.AddFrustum({0, 0, s1.x}, {0, 0, s0.x - s1.x}, s1.y, 0, kRound, style, style);
    } else {
      b.AddFrustum({0, 0, s0.x}, {0, 0, s1.x - s0.x}, s0.y, s1.y, kRound, style, style);
    }
  }
}

// Four fins in a cross at the tail, each a thin box.
void AddFins(MeshBuilder& b, float z, float length, float span, float thickness,
             const FaceStyle& style) {
  // One box makes two opposite fins by passing through the body; `span` runs from the axis to the
  // fin tip, hence the doubling.
  b.AddBox({0, 0, z}, {2 * span, thickness, length}, style);
  b.AddBox({0, 0, z}, {thickness, 2 * span, length}, style);
}

}  // namespace

std::shared_ptr<Mesh> BuildBombMesh(Color32 body, Color32 band) {
  MeshBuilder b;
  const FaceStyle bodyStyle{body, {}}, bandStyle{band, {}};
  const Vector2 hull[] = {{-0.6f, 0.1f}, {-0.3f, 0.2f}, {0.3f, 0.2f}, {0.5f, 0.1f}, {0.6f, 0.0f}};
  AddLathe(b, hull, bodyStyle);
  b.AddCylinder({0, 0, 0.15f}, {0, 0, 0.08f}, 0.21f, kRound, bandStyle, bandStyle);
  AddFins(b, -0.5f, 0.22f, 0.24f, 0.03f, bandStyle);
  return b.Build();
}

std::shared_ptr<Mesh> BuildMissileMesh(Color32 body) {
  MeshBuilder b;
  const FaceStyle bodyStyle{body, {}}, nose{Palette::SignalRed, {}}, fin{Palette::Steel, {}};
  const Vector2 hull[] = {{-1.0f, 0.1f}, {0.7f, 0.12f}};
  AddLathe(b, hull, bodyStyle);
  // The nose is kept out of the hull profile so that it can have its own colour. It starts at the
  // hull's last station with the same radius, 0.12, and ends at z = 1.
  b.AddFrustum({0, 0, 0.7f}, {0, 0, 0.3f}, 0.12f, 0, kRound, nose, nose);
  b.AddFrustum({0, 0, -1.08f}, {0, 0, 0.08f}, 0.07f, 0.09f, kRound, fin, fin);
  AddFins(b, -0.8f, 0.35f, 0.26f, 0.03f, fin);
  AddFins(b, 0.35f, 0.18f, 0.17f, 0.02f, fin);
  return b.Build();
}

std::shared_ptr<Mesh> BuildNukeMesh(Color32 body, Color32 band) {
  MeshBuilder b;
  const FaceStyle bodyStyle{body, {}}, bandStyle{band, {}};
  // The widest station, 0.45, sets the limit for the bands below: at 0.455 they stand just clear
  // of it.
  const Vector2 hull[] = {{-0.7f, 0.2f}, {-0.35f, 0.42f}, {0.25f, 0.45f},
                          {0.6f, 0.3f},  {0.8f, 0.12f},   {0.85f, 0.0f}};
  AddLathe(b, hull, bodyStyle);
  for (float z : {-0.15f, 0.2f})
    b.AddCylinder({0, 0, z}, {0, 0, 0.1f}, 0.455f, kRound, bandStyle, bandStyle);
  // The box tail: fins held by a square ring.
  AddFins(b, -0.85f, 0.4f, 0.36f, 0.04f, bodyStyle);
  // The plates are centred on the fin tips at 0.36 and reach from 0.34 to 0.38. The level pair is
  // 0.76 wide and covers the corners; the upright pair is 0.68 tall and fits exactly between them.
  for (float s : {-1.0f, 1.0f}) {
    b.AddBox({0, s * 0.36f, -0.85f}, {0.76f, 0.04f, 0.4f}, bandStyle);
    b.AddBox({s * 0.36f, 0, -0.85f}, {0.04f, 0.68f, 0.4f}, bandStyle);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildMeteorMesh(float radius, uint32_t seed) {
  // The split icosahedron with each corner pushed in or out.
  const IcoSphere& ball = SplitIcosahedron();
  // A copy, because the ball is shared. Moving corners before making faces keeps the rock closed,
  // as faces that meet use the same moved corner.
  std::vector<Vector3> v = ball.corners;
  SeededRandom random(seed);
  // Corners draw from the generator first and face colours after them. Adding or reordering draws
  // changes the rocks that existing seeds give.
  for (Vector3& p : v) p *= radius * random.Range(0.78f, 1.12f);
  MeshBuilder b;
  const FaceStyle rock{{92, 70, 58, 255}, {}}, dark{{64, 50, 44, 255}, {}},
      glow{Palette::Orange, {}};
  for (const auto& f : ball.faces) {
    float pick = random.Value();
    // Below 0.12 a face glows, from there to 0.5 it is dark, and above that plain rock: a pick of
    // 0.3 gives dark.
    const FaceStyle& style = pick < 0.12f ? glow : (pick < 0.5f ? dark : rock);
    b.AddTriangle(v[f[0]], v[f[1]], v[f[2]], style);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildCanisterMesh(Color32 body, Color32 band) {
  MeshBuilder b;
  const FaceStyle bodyStyle{body, {}}, bandStyle{band, {}}, dark{Palette::Black, {}};
  // The rings have corners straight above and below the axis, where the seam shows. The seam box
  // reaches 0.35 there, just past the widest radius of 0.34, so a larger hull needs a taller box.
  const Vector2 hull[] = {{-0.9f, 0.28f}, {0.55f, 0.34f}, {0.85f, 0.22f}, {1.0f, 0.0f}};
  AddLathe(b, hull, bodyStyle);
  // The seam along which it splits, and a hazard band at the nose.
  b.AddBox({0, 0, 0}, {0.05f, 0.7f, 1.4f}, dark);
  b.AddCylinder({0, 0, 0.6f}, {0, 0, 0.14f}, 0.345f, kRound, bandStyle, bandStyle);
  AddFins(b, -0.75f, 0.4f, 0.46f, 0.04f, bandStyle);
  return b.Build();
}

std::shared_ptr<Mesh> BuildBombletMesh(Color32 body, Color32 band) {
  MeshBuilder b;
  const FaceStyle bodyStyle{body, {}}, bandStyle{band, {}};
  const Vector2 hull[] = {{-0.22f, 0.12f}, {-0.1f, 0.24f}, {0.12f, 0.24f}, {0.26f, 0.0f}};
  AddLathe(b, hull, bodyStyle);
  b.AddCylinder({0, 0, -0.02f}, {0, 0, 0.07f}, 0.25f, kRound, bandStyle, bandStyle);
  AddFins(b, -0.3f, 0.12f, 0.14f, 0.02f, bandStyle);
  return b.Build();
}

std::shared_ptr<Mesh> BuildRocketMesh(Color32 body, Color32 band) {
  MeshBuilder b;
  const FaceStyle bodyStyle{body, {}}, bandStyle{band, {}}, stick{{150, 110, 70, 255}, {}},
      nose{Palette::Yellow, {}};
  b.AddCylinder({0, -0.3f, 0}, {0, 0.8f, 0}, 0.13f, kRound, bodyStyle, bodyStyle);
  b.AddCylinder({0, 0.15f, 0}, {0, 0.12f, 0}, 0.135f, kRound, bandStyle, bandStyle);
  // The nose starts where the body ends, at y = 0.5, and its radius of 0.15 overhangs the body's
  // 0.13.
  b.AddFrustum({0, 0.5f, 0}, {0, 0.35f, 0}, 0.15f, 0, kRound, nose, nose);
  b.AddBox({0.18f, -0.5f, 0}, {0.04f, 1.2f, 0.04f}, stick);
  return b.Build();
}

}  // namespace rubble
