/*
 * Makes a unit ball by cutting the 20 faces of an icosahedron into four each and pushing the
 * corners out to the sphere. The result is built on the first call and shared by later ones, so
 * callers that want to move corners must copy them.
 */
#include "content/meshes/icosphere.h"

#include <map>

namespace rubble {

const IcoSphere& SplitIcosahedron() {
  static const IcoSphere sphere = [] {
    const float t = 1.6180339887f;
    IcoSphere s;
    s.corners = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                 {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    const std::array<std::array<int, 3>, 20> faces = {{
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
    }};
    std::map<std::pair<int, int>, int> middles;
    // Neighbouring faces walk their common edge in opposite directions, so the sorted key finds
    // the same middle for both. The 30 edges thus add 30 corners to the first 12, and the surface
    // has no cracks.
    auto middle = [&](int a, int c) {
      auto key = std::minmax(a, c);
      if (auto it = middles.find(key); it != middles.end()) return it->second;
      s.corners.push_back((s.corners[static_cast<size_t>(a)] + s.corners[static_cast<size_t>(c)]) *
                          0.5f);
      return middles[key] = static_cast<int>(s.corners.size() - 1);
    };
    for (const auto& f : faces) {
      int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
      s.faces.push_back({f[0], ab, ca});
      s.faces.push_back({f[1], bc, ab});
      s.faces.push_back({f[2], ca, bc});
      s.faces.push_back({ab, bc, ca});
    }
    for (Vector3& p : s.corners) p = p.Normalized();
    return s;
  }();
  return sphere;
}

}  // namespace rubble
