/*
 * Stores a line's points and derives their world positions and bounds.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace rubble {

// Negative counts become 0; growing keeps existing points.
void LineRenderer::SetPositionCount(int n) {
  _positions.resize(static_cast<size_t>(std::max(n, 0)));
}

// An index out of range is ignored, whereas WorldPosition does no check.
void LineRenderer::SetPosition(int i, const Vector3& p) {
  if (i >= 0 && i < positionCount()) _positions[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::WorldPosition(int i) const {
  const Vector3& p = _positions[static_cast<size_t>(i)];
  return useWorldSpace ? p : transform()->TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (_positions.empty()) {
    Bounds b;
    b.center = transform()->position();
    return b;
  }
  Vector3 mn = WorldPosition(0), mx = mn;
  for (int i = 1; i < positionCount(); ++i) {
    Vector3 p = WorldPosition(i);
    mn = Vector3::Min(mn, p);
    mx = Vector3::Max(mx, p);
  }
  // Padding by half the larger width covers the strip whichever way it turns: widths 1 and 3 add
  // 1.5 per side.
  float pad = std::max(startWidth, endWidth) * 0.5f;
  Vector3 e{pad, pad, pad};
  return Bounds::FromMinMax(mn - e, mx + e);
}

}  // namespace rubble
