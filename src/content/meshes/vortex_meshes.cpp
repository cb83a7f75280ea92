/*
 * Builds the faceted ball and the flat banded ring, both as flat-coloured faces without shared
 * state between calls. The ball's accents come from a generator seeded per call, so the same
 * arguments give the same pattern.
 */
#include "content/meshes/vortex_meshes.h"

#include <cmath>

#include "content/meshes/icosphere.h"
#include "content/meshes/seeded_random.h"

namespace rubble {

std::shared_ptr<Mesh> BuildOrbMesh(float radius, Color32 colour, Color32 accent, uint32_t seed) {
  const IcoSphere& ball = SplitIcosahedron();
  SeededRandom random(seed);
  MeshBuilder b;
  const FaceStyle plain{colour, {}}, lit{accent, {}};
  for (const auto& f : ball.faces) {
    // The colours are compared first, so a ball of one colour draws no random numbers.
    const bool accented = !(accent == colour) && random.Value() < 0.2f;
    b.AddTriangle(ball.corners[static_cast<size_t>(f[0])] * radius,
                  ball.corners[static_cast<size_t>(f[1])] * radius,
                  ball.corners[static_cast<size_t>(f[2])] * radius, accented ? lit : plain);
  }
  return b.Build();
}

std::shared_ptr<Mesh> BuildRingMesh(float inner, float outer, int segments,
                                    const std::vector<Color32>& bands) {
  MeshBuilder b;
  const int n = static_cast<int>(bands.size());
  for (int band = 0; band < n; ++band) {
    // Bands share the width equally: from 1 to 3 with two colours, the first covers 1 to 2 and the
    // second 2 to 3. An empty list skips the loop, and with it the division by zero.
    float r0 = inner + (outer - inner) * static_cast<float>(band) / static_cast<float>(n);
    float r1 = inner + (outer - inner) * static_cast<float>(band + 1) / static_cast<float>(n);
    const FaceStyle style{bands[static_cast<size_t>(band)], {}};
    for (int i = 0; i < segments; ++i) {
      float a0 = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
      // The last segment ends at a full turn, which closes the ring.
      float a1 = 2 * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
      Vector3 p00{r0 * std::cos(a0), r0 * std::sin(a0), 0},
          p01{r0 * std::cos(a1), r0 * std::sin(a1), 0};
      Vector3 p10{r1 * std::cos(a0), r1 * std::sin(a0), 0},
          p11{r1 * std::cos(a1), r1 * std::sin(a1), 0};
      const Vector3 quad[] = {p00, p10, p11, p01};
      b.AddPolygonFacing(quad, {0, 0, -1}, style);
    }
  }
  return b.Build();
}

}  // namespace rubble
