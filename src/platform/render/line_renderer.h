#pragma once
#include <vector>

#include "platform/math/color.h"
#include "platform/render/renderer.h"

namespace rubble {

// A polyline drawn as a flat strip that turns to face the camera. The width
// and the colour run from the start values at the first point to the end
// values at the last. Points are world positions, or local to the object
// when useWorldSpace is off. Without a material it draws with "Line"
// (unlit, blended vertex colours).
class LineRenderer final : public Renderer {
 public:
  float startWidth = 1, endWidth = 1;
  Color startColor = Color::White(), endColor = Color::White();
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(_positions.size()); }
  void SetPositionCount(int n);
  Vector3 GetPosition(int i) const { return _positions.at(static_cast<size_t>(i)); }
  void SetPosition(int i, const Vector3& p);
  void SetPositions(const std::vector<Vector3>& points) { _positions = points; }
  const std::vector<Vector3>& positions() const { return _positions; }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColors(const Color& start, const Color& end) {
    startColor = start;
    endColor = end;
  }
  // A point in world space.
  Vector3 WorldPosition(int i) const;

  Bounds bounds() const override;
  RendererKind kind() const override { return RendererKind::Line; }

 private:
  std::vector<Vector3> _positions;
};

}  // namespace rubble
