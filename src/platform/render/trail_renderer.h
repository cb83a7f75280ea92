#pragma once
#include <vector>

#include "platform/math/color.h"
#include "platform/render/renderer.h"

namespace rubble {

// A fading ribbon behind a moving object. While emitting, the object's
// position is recorded whenever it has moved minVertexDistance since the last
// point; points older than `time` seconds fall off the end. The strip runs
// from the object (start width and colour) to the oldest point (end values).
// The visibility system records the points once per frame, so trails work
// headless too.
class TrailRenderer final : public Renderer {
 public:
  float time = 1;  // seconds a point lives
  float startWidth = 1, endWidth = 0;
  Color startColor = Color::White(), endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;

  // Drops every recorded point.
  void Clear() { _points.clear(); }
  // Recorded points, oldest first, followed by the object's position.
  int positionCount() const;
  Vector3 GetPosition(int i) const;
  // Age in seconds of point i (0 for the object's own position).
  float GetAge(int i) const;

  Bounds bounds() const override;
  RendererKind kind() const override { return RendererKind::Trail; }

  // Records and expires points for game time `now` (renderer-internal).
  void Sample(double now);

 protected:
  void OnComponentEnable() override;

 private:
  struct Point {
    Vector3 position;
    double time;
  };
  std::vector<Point> _points;
  double _now = 0;
};

}  // namespace rubble
