#pragma once
#include "platform/math/bounds.h"
#include "platform/math/vector4.h"

namespace rubble {

// The six planes of a view volume, taken from a world-to-clip matrix (GL
// clip space). Plane normals point inwards.
struct Frustum {
  Vector4 planes[6];

  static Frustum FromMatrix(const Matrix4x4& viewProjection);
  // True unless the box lies wholly outside one plane (conservative).
  bool Intersects(const Bounds& b) const;
};

}  // namespace rubble
