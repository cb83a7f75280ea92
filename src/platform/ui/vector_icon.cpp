/*
 * Paints icon shapes by distance. Each shape method scales its points from icon units to pixels
 * once, then gives the raster a function that turns a pixel position into a coverage from 0 to 1.
 * The colour is the one set before the call, and the raster gathers the result until Bake asks the
 * sprite cache for it.
 */
#include "platform/ui/vector_icon.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/ui/sprite_factory.h"
#include "platform/ui/ui_atlas.h"

namespace rubble {
namespace {
// Projects p onto the line and clamps to the segment, so a point past an end measures to that end,
// which makes the caps round. A zero-length segment counts as the point a, which avoids dividing
// by zero.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = ab.SqrMagnitude();
  float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vector2::Distance(p, a + ab * t);
}
// The edge is a ramp one pixel wide, centred on the stroke's border: with a half width of 2, a
// distance of 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
float StrokeCoverage(float distance, float halfWidth) {
  return std::clamp(halfWidth - distance + 0.5f, 0.0f, 1.0f);
}
}  // namespace

VectorIcon::VectorIcon(int sizePx) : _size(std::max(sizePx, 1)), _raster(_size, _size) {}

VectorIcon& VectorIcon::SetColor(const Color& c) {
  _color = c;
  return *this;
}

VectorIcon& VectorIcon::Line(Vector2 a, Vector2 b, float width) {
  Vector2 pa = ToPixels(a), pb = ToPixels(b);
  float half = width * static_cast<float>(_size) * 0.5f;
  _raster.Fill(_color, [&](float x, float y) {
    return StrokeCoverage(SegmentDistance({x, y}, pa, pb), half);
  });
  return *this;
}

VectorIcon& VectorIcon::Polyline(std::initializer_list<Vector2> points, float width, bool closed) {
  std::vector<Vector2> p;
  p.reserve(points.size());
  for (Vector2 v : points) p.push_back(ToPixels(v));
  // Fewer than two points make no segment, so nothing is painted.
  if (p.size() < 2) return *this;
  float half = width * static_cast<float>(_size) * 0.5f;
  // One pass over the union, so joints are not painted twice.
  _raster.Fill(_color, [&](float x, float y) {
    float d = Mathf::Infinity;
    for (size_t i = 0; i + 1 < p.size(); ++i)
      d = std::min(d, SegmentDistance({x, y}, p[i], p[i + 1]));
    if (closed) d = std::min(d, SegmentDistance({x, y}, p.back(), p.front()));
    return StrokeCoverage(d, half);
  });
  return *this;
}

VectorIcon& VectorIcon::Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees,
                            float width) {
  Vector2 c = ToPixels(centre);
  float r = radius * static_cast<float>(_size), half = width * static_cast<float>(_size) * 0.5f;
  float span = toDegrees - fromDegrees;
  // A negative span wraps to the counter-clockwise way round: 350 to 10 gives -340, which becomes
  // 20.
  if (span < 0) span = Mathf::Repeat(span, 360.0f);
  bool full = std::fabs(toDegrees - fromDegrees) >= 360.0f;
  float a0 = fromDegrees * Mathf::Deg2Rad, a1 = (fromDegrees + span) * Mathf::Deg2Rad;
  Vector2 e0 = c + Vector2{std::cos(a0), std::sin(a0)} * r;
  Vector2 e1 = c + Vector2{std::cos(a1), std::sin(a1)} * r;
  _raster.Fill(_color, [&](float x, float y) {
    Vector2 p{x, y};
    float angle = std::atan2(y - c.y, x - c.x) * Mathf::Rad2Deg;
    // The angle is taken relative to the start, so sweeps across 0 degrees work: from 350 with
    // span 20, a pixel at 5 degrees gives 15 and is inside.
    bool inside = full || Mathf::Repeat(angle - fromDegrees, 360.0f) <= span;
    // Outside the sweep the nearest end point counts, which rounds the caps.
    float d = inside ? std::fabs(Vector2::Distance(p, c) - r)
                     : std::min(Vector2::Distance(p, e0), Vector2::Distance(p, e1));
    return StrokeCoverage(d, half);
  });
  return *this;
}

VectorIcon& VectorIcon::Polygon(std::initializer_list<Vector2> points) {
  return Polygon(std::vector<Vector2>(points));
}

VectorIcon& VectorIcon::Polygon(const std::vector<Vector2>& points) {
  std::vector<Vector2> p;
  p.reserve(points.size());
  for (Vector2 v : points) p.push_back(ToPixels(v));
  if (p.size() < 3) return *this;
  _raster.Fill(_color, [&](float x, float y) {
    bool inside = false;
    float d = Mathf::Infinity;
    // j trails i and starts at the last point, so the closing edge is included.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      const Vector2 &a = p[i], &b = p[j];
      // An edge counts only if its ends lie on different sides of y, so a horizontal edge never
      // reaches the division.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
      d = std::min(d, SegmentDistance({x, y}, a, b));
    }
    // d has no sign; the crossing test decides whether it adds to or takes from the 0.5 on the
    // edge.
    return std::clamp(inside ? 0.5f + d : 0.5f - d, 0.0f, 1.0f);
  });
  return *this;
}

VectorIcon& VectorIcon::Disc(Vector2 centre, float radius) {
  Vector2 c = ToPixels(centre);
  float r = radius * static_cast<float>(_size);
  _raster.Fill(_color, [&](float x, float y) {
    return std::clamp(0.5f - (Vector2::Distance({x, y}, c) - r), 0.0f, 1.0f);
  });
  return *this;
}

std::shared_ptr<Sprite> VectorIcon::Bake(const std::string& name) const {
  return SpriteFactory::Cached("icon:" + name,
                               [&] { return _raster.ToSprite(UiAtlas::Shared(), {}, name); });
}

}  // namespace rubble
