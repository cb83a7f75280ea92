#include "platform/render/frustum.h"

#include <cmath>

namespace rubble {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
  // A point is inside when -w <= x, y, z <= w; each inequality is a plane
  // made of the matrix's fourth row plus or minus one of the others.
  auto row = [&](int r) { return Vector4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  Vector4 w = row(3);
  Frustum f;
  for (int axis = 0; axis < 3; ++axis) {
    Vector4 a = row(axis);
    f.planes[axis * 2] = w + a;
    f.planes[axis * 2 + 1] = w - a;
  }
  for (Vector4& p : f.planes) {
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (len > 0) p = p * (1.0f / len);
  }
  return f;
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const Vector4& p : planes) {
    float centre = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
    float radius =
        std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
    if (centre + radius < 0) return false;
  }
  return true;
}

}  // namespace rubble
