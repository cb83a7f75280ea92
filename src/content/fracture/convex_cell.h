#pragma once
// A convex polyhedron with shared corners, cut down by planes: the working
// shape of one Voronoi cell. Corners are shared between faces so a cut makes
// each new corner once and every face that meets it agrees on it; a cut face
// is the loop of corners lying on the cutting plane.
#include <vector>

#include "platform/math/vector3.h"

namespace rubble {

class ConvexCell {
 public:
  // Faces of the box carry the BoxFace numbers 0..5; cut faces carry kCutLabel.
  static constexpr int kCutLabel = -1;
  struct Face {
    std::vector<int> loop;  // corner indices, clockwise seen from outside
    int label = kCutLabel;
  };

  static ConvexCell Box(const Vector3& min, const Vector3& max);

  // Keeps the part where Dot(normal, p) <= offset. Corners within
  // `onPlaneTolerance` of the plane count as lying on it; afterwards corners
  // closer than `weldDistance` are merged so no sliver edges remain.
  void Clip(const Vector3& normal, float offset, float onPlaneTolerance, float weldDistance);

  bool empty() const { return _faces.size() < 4; }
  const std::vector<Vector3>& corners() const { return _corners; }
  const std::vector<Face>& faces() const { return _faces; }
  std::vector<Vector3> FacePoints(const Face& face) const;

  float Volume() const;
  Vector3 Centroid() const;
  float MaxSqrDistance(const Vector3& from) const;

 private:
  void Weld(float distance);
  void DropUnusedCorners();

  std::vector<Vector3> _corners;
  std::vector<Face> _faces;
};

}  // namespace rubble
