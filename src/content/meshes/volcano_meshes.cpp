#include "content/meshes/volcano_meshes.h"

#include <array>
#include <cmath>

#include "content/meshes/seeded_random.h"

namespace rubble {

std::shared_ptr<Mesh> BuildVolcanoMesh() {
  constexpr int kSides = 14;
  // Rings from the foot to the rim, then down into the crater.
  struct Ring {
    float radius, height, jitter;
  };
  const std::array<Ring, 6> rings{{{9.5f, 0, 0.6f},
                                   {7.2f, 3.2f, 0.7f},
                                   {4.8f, 6.4f, 0.6f},
                                   {2.9f, kVolcanoHeight - 0.6f, 0.3f},
                                   {2.4f, kVolcanoHeight, 0.2f},
                                   {1.2f, kVolcanoHeight - 1.5f, 0.1f}}};
  // Each stream's sector offset, ring by ring from the foot up.
  const int kWander[4][4] = {{1, 0, 0, 0}, {-1, -1, 0, 0}, {2, 1, 1, 0}, {0, 1, 0, 0}};
  SeededRandom random(29);
  std::array<std::array<Vector3, kSides>, rings.size()> points;
  for (size_t r = 0; r < rings.size(); ++r)
    for (int i = 0; i < kSides; ++i) {
      float a = 2 * Mathf::PI * static_cast<float>(i) / kSides;
      float radius = rings[r].radius + random.Range(-rings[r].jitter, rings[r].jitter);
      float h = rings[r].height + (r > 0 && r < 4 ? random.Range(-0.4f, 0.4f) : 0);
      points[r][static_cast<size_t>(i)] = {radius * std::cos(a), h, radius * std::sin(a)};
    }
  const Color32 rock[] = {{74, 62, 58, 255}, {88, 72, 64, 255}, {64, 56, 54, 255}};
  const Color32 crater{44, 30, 28, 255};
  MeshBuilder b;
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (int i = 0; i < kSides; ++i) {
      size_t i0 = static_cast<size_t>(i), i1 = static_cast<size_t>((i + 1) % kSides);
      const Vector3 quad[] = {points[r][i0], points[r][i1], points[r + 1][i1], points[r + 1][i0]};
      Vector3 mid = (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
      // The flank faces out; the crater's inner wall faces in and up.
      Vector3 outward = r < 4 ? Vector3(mid.x, 0.6f, mid.z) : Vector3(-mid.x, 1.5f, -mid.z);
      // Four streams wander down from the crater; their faces (and the
      // crater's) carry the lava flag.
      bool stream = false;
      for (int k = 0; k < 4; ++k) {
        int sector = (k * kSides / 4 + kWander[k][r < 4 ? r : 3] + kSides) % kSides;
        stream = stream || (r < 4 && i == sector);
      }
      const Vector2 flag{stream || r >= 4 ? 1.0f : 0.0f, 0};
      const FaceStyle style{r >= 4 ? crater : rock[random.Range(0, 3)], flag};
      // Split into two triangles: the jittered quads are not flat.
      const Vector3 t0[] = {quad[0], quad[1], quad[2]};
      const Vector3 t1[] = {quad[0], quad[2], quad[3]};
      b.AddPolygonFacing(t0, outward, style);
      b.AddPolygonFacing(t1, outward, style);
    }
  // The crater's floor.
  std::array<Vector3, kSides> floor = points.back();
  b.AddPolygonFacing(floor, {0, 1, 0}, {crater, {1, 0}});
  return b.Build();
}

}  // namespace rubble
