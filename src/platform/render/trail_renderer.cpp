/*
 * Keeps a time-ordered list of past positions and treats the object's current position as one
 * extra point at the end. Sample drops old points, then may add one; ages are measured against the
 * time of the last Sample or enable.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace rubble {

void TrailRenderer::OnComponentEnable() {
  Renderer::OnComponentEnable();
  _now = Time::time();
}

int TrailRenderer::positionCount() const {
  return static_cast<int>(_points.size()) + 1;
}

Vector3 TrailRenderer::GetPosition(int i) const {
  if (i >= static_cast<int>(_points.size())) return transform()->position();
  return _points[static_cast<size_t>(i)].position;
}

float TrailRenderer::GetAge(int i) const {
  if (i >= static_cast<int>(_points.size())) return 0;
  return static_cast<float>(_now - _points[static_cast<size_t>(i)].time);
}

void TrailRenderer::Sample(double now) {
  _now = now;
  // Points are appended in time order, so the expired ones form a prefix.
  size_t expired = 0;
  while (expired < _points.size() && now - _points[expired].time > time) ++expired;
  if (expired)
    _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));
  if (!emitting) return;
  Vector3 p = transform()->position();
  // With a distance of 0.1, an object moving 0.04 a frame leaves a point every third frame, at
  // 0.12.
  if (_points.empty() || Vector3::Distance(_points.back().position, p) >= minVertexDistance)
    _points.push_back({p, now});
}

Bounds TrailRenderer::bounds() const {
  Vector3 mn = transform()->position(), mx = mn;
  for (const Point& p : _points) {
    mn = Vector3::Min(mn, p.position);
    mx = Vector3::Max(mx, p.position);
  }
  // The ribbon reaches half its width to either side, so the wider end sets the padding.
  float pad = std::max(startWidth, endWidth) * 0.5f;
  Vector3 e{pad, pad, pad};
  return Bounds::FromMinMax(mn - e, mx + e);
}

}  // namespace rubble
