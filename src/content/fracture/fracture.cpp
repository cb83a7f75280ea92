#include "content/fracture/fracture.h"

#include <algorithm>
#include <cmath>

#include "content/fracture/convex_cell.h"

namespace rubble {
namespace {

// Tolerances in world units. A corner within a millimetre of a cutting plane
// counts as lying on it, and corners a millimetre apart merge: cuts grazing an
// edge then make no hair-thin faces, and faces stay flat to about a millimetre.
constexpr float kOnPlane = 1e-3f;
constexpr float kWeld = 1e-3f;

ConvexCell VoronoiCell(const std::vector<Vector3>& seeds, size_t index, const Vector3& size) {
  ConvexCell cell =
      ConvexCell::Box({-0.5f * size.x, 0, -0.5f * size.z}, {0.5f * size.x, size.y, 0.5f * size.z});
  const Vector3 seed = seeds[index];
  std::vector<std::pair<float, size_t>> others;
  for (size_t j = 0; j < seeds.size(); ++j) {
    if (j != index) others.push_back({(seeds[j] - seed).SqrMagnitude(), j});
  }
  std::sort(others.begin(), others.end());
  for (auto& [sqrDistance, j] : others) {
    // A bisector farther than the cell's farthest corner cannot cut it, nor
    // can any seed farther away.
    if (sqrDistance * 0.25f > cell.MaxSqrDistance(seed)) break;
    Vector3 normal = (seeds[j] - seed).Normalized();
    float offset = Vector3::Dot(normal, (seeds[j] + seed) * 0.5f);
    cell.Clip(normal, offset, kOnPlane, kWeld);
    if (cell.empty()) break;
  }
  return cell;
}

Color32 Shade(Color32 c, float factor) {
  auto s = [&](uint8_t v) {
    return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * factor, 0.0f, 255.0f));
  };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

FracturePiece MakePiece(const ConvexCell& cell, const StoreyLook& look, size_t index) {
  FracturePiece piece;
  piece.volume = cell.Volume();
  piece.centroid = cell.Centroid();
  // Neighbouring chunks of concrete differ a little, so the rubble reads as pieces.
  FaceStyle cut{Shade(look.cut, 0.92f + 0.04f * static_cast<float>(index % 5)), {0, 0}};
  MeshBuilder builder;
  builder.SetLocalOrigin(piece.centroid);
  for (const ConvexCell::Face& face : cell.faces()) {
    std::vector<Vector3> points = cell.FacePoints(face);
    for (Vector3& p : points) p -= piece.centroid;
    builder.AddPolygon(points, face.label == ConvexCell::kCutLabel
                                   ? cut
                                   : StoreyFaceStyle(look, static_cast<BoxFace>(face.label)));
  }
  piece.mesh = builder.Build();
  for (const Vector3& c : cell.corners()) piece.hullPoints.push_back(c - piece.centroid);
  return piece;
}

}  // namespace

FractureResult FractureBox(const FractureSettings& settings) {
  FractureResult result;
  std::vector<Vector3> seeds = PlaceFractureSeeds(settings);
  for (size_t i = 0; i < seeds.size(); ++i) {
    ConvexCell cell = VoronoiCell(seeds, i, settings.size);
    if (cell.empty()) continue;
    result.pieces.push_back(MakePiece(cell, settings.look, i));
  }
  return result;
}

}  // namespace rubble
