/*
 * Builds a box and cuts it down one half-space at a time, holding the solid as a corner list plus
 * faces that index into it. A cut sorts the corners by side of the plane, rebuilds both lists,
 * closes the opening with a new face, then merges near corners and renumbers those still in use.
 * Corner indices are therefore good only until the next cut. Volume and centroid rely on the
 * consistent outward winding of the loops.
 */
#include "content/fracture/convex_cell.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "content/meshes/mesh_builder.h"

namespace rubble {

ConvexCell ConvexCell::Box(const Vector3& min, const Vector3& max) {
  ConvexCell cell;
  for (int i = 0; i < 8; ++i) {
    // Bit 0 of i picks x, bit 1 y and bit 2 z, so corner 5 (binary 101) is max x, min y, max z.
    // The loop table depends on this numbering.
    cell._corners.push_back(
        {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z});
  }
  // The same loops as MeshBuilder::AddBox, in BoxFace order.
  static constexpr int kLoops[kBoxFaceCount][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                                   {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (int f = 0; f < kBoxFaceCount; ++f) {
    cell._faces.push_back({{kLoops[f][0], kLoops[f][1], kLoops[f][2], kLoops[f][3]}, f});
  }
  return cell;
}

void ConvexCell::Clip(const Vector3& normal, float offset, float onPlaneTolerance,
                      float weldDistance) {
  const size_t n = _corners.size();
  std::vector<float> dist(n);
  std::vector<int> side(n);  // -1 kept, 0 on the plane, +1 cut away
  bool anyOut = false, anyIn = false;
  for (size_t i = 0; i < n; ++i) {
    // A signed distance only if `normal` has unit length; otherwise the tolerance is scaled too.
    dist[i] = Vector3::Dot(normal, _corners[i]) - offset;
    side[i] = dist[i] > onPlaneTolerance ? 1 : (dist[i] < -onPlaneTolerance ? -1 : 0);
    anyOut |= side[i] > 0;
    anyIn |= side[i] < 0;
  }
  if (!anyOut) return;
  // Nothing lies strictly inside, so at most a flat remnant on the plane is left, and the cell
  // becomes empty.
  if (!anyIn) {
    _corners.clear();
    _faces.clear();
    return;
  }

  std::vector<Vector3> corners;
  std::vector<int> remap(n, -1);
  std::vector<int> onPlane;
  for (size_t i = 0; i < n; ++i) {
    if (side[i] > 0) continue;
    remap[i] = static_cast<int>(corners.size());
    if (side[i] == 0) onPlane.push_back(remap[i]);
    corners.push_back(_corners[i]);
  }
  // One new corner per crossing edge, always computed from its kept end so
  // both faces of the edge get the same point.
  std::unordered_map<uint64_t, int> crossings;
  // The two ends lie on opposite sides beyond the tolerance, so the divisor cannot be zero. With
  // distances -3 (kept) and 1 (cut), t = -3 / -4 = 0.75. The key orders the ends, so edge 2-6 and
  // edge 6-2 find the same corner.
  auto crossing = [&](int kept, int cut) {
    uint64_t key = (static_cast<uint64_t>(std::min(kept, cut)) << 32) |
                   static_cast<uint32_t>(std::max(kept, cut));
    auto it = crossings.find(key);
    if (it != crossings.end()) return it->second;
    float t = dist[kept] / (dist[kept] - dist[cut]);
    int index = static_cast<int>(corners.size());
    corners.push_back(_corners[kept] + (_corners[cut] - _corners[kept]) * t);
    onPlane.push_back(index);
    crossings.emplace(key, index);
    return index;
  };

  std::vector<Face> faces;
  for (const Face& face : _faces) {
    Face clipped{{}, face.label};
    const size_t m = face.loop.size();
    for (size_t i = 0; i < m; ++i) {
      int a = face.loop[i], b = face.loop[(i + 1) % m];
      // A corner on the plane is emitted as itself and its edges add no crossing, which avoids
      // doubling it. A quad with sides -, -, +, + gives corners 0 and 1, then the crossings of
      // edges 1-2 and 3-0.
      if (side[a] <= 0) clipped.loop.push_back(remap[a]);
      if (side[a] < 0 && side[b] > 0) clipped.loop.push_back(crossing(a, b));
      if (side[a] > 0 && side[b] < 0) clipped.loop.push_back(crossing(b, a));
    }
    if (clipped.loop.size() >= 3) faces.push_back(std::move(clipped));
  }

  // The cut face: every kept corner on the plane, in angle order around their
  // middle (they all lie on the border of the convex section).
  Vector3 mid;
  for (int i : onPlane) mid += corners[i];
  mid /= static_cast<float>(onPlane.size());
  // Uses an axis well away from the normal, so the cross product cannot shrink to nearly zero
  // before it is normalized.
  Vector3 helper = std::fabs(normal.x) < 0.9f ? Vector3::Right() : Vector3::Up();
  Vector3 u = Vector3::Cross(normal, helper).Normalized();
  Vector3 v = Vector3::Cross(normal, u);
  std::vector<std::pair<float, int>> byAngle;
  for (int i : onPlane) {
    Vector3 d = corners[i] - mid;
    byAngle.push_back({std::atan2(Vector3::Dot(d, v), Vector3::Dot(d, u)), i});
  }
  std::sort(byAngle.begin(), byAngle.end());
  Face cap{{}, kCutLabel};
  for (auto& [angle, i] : byAngle) cap.loop.push_back(i);
  if (cap.loop.size() >= 3) {
    std::vector<Vector3> points;
    for (int i : cap.loop) points.push_back(corners[i]);
    // The kept solid lies behind the plane, so the cap must face along `normal`; the angle order
    // alone does not settle that.
    if (Vector3::Dot(PolygonNormal(points), normal) < 0)
      std::reverse(cap.loop.begin(), cap.loop.end());
    faces.push_back(std::move(cap));
  }

  _corners = std::move(corners);
  _faces = std::move(faces);
  Weld(weldDistance);
}

// Maps corners to the first earlier one within reach that was not itself merged, so one lookup
// suffices and chains do not collapse. At 0, 0.8 and 1.6 with distance 1, the second joins the
// first but the third stays.
void ConvexCell::Weld(float distance) {
  const float sq = distance * distance;
  std::vector<int> target(_corners.size());
  for (size_t i = 0; i < _corners.size(); ++i) {
    target[i] = static_cast<int>(i);
    for (size_t j = 0; j < i; ++j) {
      if (target[j] == static_cast<int>(j) && (_corners[i] - _corners[j]).SqrMagnitude() < sq) {
        target[i] = static_cast<int>(j);
        break;
      }
    }
  }
  std::vector<Face> faces;
  for (Face& face : _faces) {
    Face welded{{}, face.label};
    for (int c : face.loop) {
      int t = target[c];
      if (welded.loop.empty() || welded.loop.back() != t) welded.loop.push_back(t);
    }
    // The loop is cyclic, so its ends may repeat too: 3, 3, 5, 7, 3 becomes 3, 5, 7, 3 above and
    // 3, 5, 7 here.
    while (welded.loop.size() > 1 && welded.loop.front() == welded.loop.back())
      welded.loop.pop_back();
    if (welded.loop.size() >= 3) faces.push_back(std::move(welded));
  }
  _faces = std::move(faces);
  // Fewer than four faces cannot enclose a volume. With no faces left, the next call drops all the
  // corners as well.
  if (_faces.size() < 4) _faces.clear();
  DropUnusedCorners();
}

void ConvexCell::DropUnusedCorners() {
  std::vector<int> remap(_corners.size(), -1);
  std::vector<Vector3> corners;
  for (Face& face : _faces) {
    for (int& c : face.loop) {
      if (remap[c] < 0) {
        remap[c] = static_cast<int>(corners.size());
        corners.push_back(_corners[c]);
      }
      c = remap[c];
    }
  }
  _corners = std::move(corners);
}

std::vector<Vector3> ConvexCell::FacePoints(const Face& face) const {
  std::vector<Vector3> points;
  points.reserve(face.loop.size());
  for (int c : face.loop) points.push_back(_corners[c]);
  return points;
}

// Sums signed tetrahedra from corner 0 to a triangle fan over each face; each triple product is
// six times a volume. A 2 x 2 x 2 box sums to 48, giving 8.
float ConvexCell::Volume() const {
  if (_corners.empty()) return 0.0f;
  const Vector3 r = _corners[0];
  double volume = 0;
  for (const Face& face : _faces) {
    for (size_t i = 1; i + 1 < face.loop.size(); ++i) {
      Vector3 a = _corners[face.loop[0]] - r, b = _corners[face.loop[i]] - r,
              c = _corners[face.loop[i + 1]] - r;
      volume += Vector3::Dot(a, Vector3::Cross(b, c));
    }
  }
  return static_cast<float>(volume / 6.0);
}

Vector3 ConvexCell::Centroid() const {
  if (_corners.empty()) return {};
  const Vector3 r = _corners[0];
  double volume = 0, x = 0, y = 0, z = 0;
  for (const Face& face : _faces) {
    for (size_t i = 1; i + 1 < face.loop.size(); ++i) {
      Vector3 a = _corners[face.loop[0]] - r, b = _corners[face.loop[i]] - r,
              c = _corners[face.loop[i + 1]] - r;
      double v = Vector3::Dot(a, Vector3::Cross(b, c));
      // The tetrahedron's fourth corner is r, the zero point here, hence a quarter of three
      // corners.
      Vector3 m = (a + b + c) * 0.25f;
      volume += v;
      x += v * m.x;
      y += v * m.y;
      z += v * m.z;
    }
  }
  // Guards the division for a flat cell by falling back to a corner.
  if (volume <= 0) return r;
  return r + Vector3{static_cast<float>(x / volume), static_cast<float>(y / volume),
                     static_cast<float>(z / volume)};
}

float ConvexCell::MaxSqrDistance(const Vector3& from) const {
  float best = 0;
  for (const Vector3& c : _corners) best = std::max(best, (c - from).SqrMagnitude());
  return best;
}

}  // namespace rubble
