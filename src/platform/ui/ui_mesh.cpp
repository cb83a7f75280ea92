/*
 * Turns local triangles into screen vertices grouped in draw commands. Quad and Fan split their
 * shapes into calls to Triangle, which transforms the corners, clips them and appends what is
 * left. Transform, clip, texture and colour are builder state that stays in force until set again,
 * so a graphic sets them before it adds shapes.
 */
#include "platform/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace rubble {
namespace {
uint8_t ToByte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

using Point = UiMeshBuilder::Point;
Point Mix(const Point& a, const Point& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
}

// Sutherland-Hodgman against one edge: keep points with sign * (coord - limit) <= 0.
int ClipEdge(const Point* in, int n, Point* out, int axis, float limit, float sign) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Point &a = in[i], &b = in[(i + 1) % n];
    float da = sign * ((axis ? a.position.y : a.position.x) - limit);
    float db = sign * ((axis ? b.position.y : b.position.x) - limit);
    if (da <= 0) out[m++] = a;
    // The distances lie on different sides of the edge, so the divisor is never 0. With da = -2
    // and db = 6, t is -2 / -8 = 0.25.
    if ((da <= 0) != (db <= 0)) out[m++] = Mix(a, b, da / (da - db));
  }
  return m;
}
}  // namespace

// The rectangle is copied, so the pointer need only be valid during the call.
void UiMeshBuilder::SetClip(const Rect* clip) {
  _clipping = clip != nullptr;
  if (clip) _clip = *clip;
}

void UiMeshBuilder::SetColor(const Color& c) {
  _rgba[0] = ToByte(c.r);
  _rgba[1] = ToByte(c.g);
  _rgba[2] = ToByte(c.b);
  _rgba[3] = ToByte(c.a);
}

void UiMeshBuilder::Emit(const Point& p) {
  _mesh.vertices.push_back(
      {p.position.x, p.position.y, p.uv.x, p.uv.y, _rgba[0], _rgba[1], _rgba[2], _rgba[3]});
}

void UiMeshBuilder::Triangle(const Point& a, const Point& b, const Point& c) {
  // Fully transparent shapes leave no vertices and no command.
  if (_rgba[3] == 0) return;
  Point p[3] = {a, b, c};
  for (Point& q : p) {
    Vector3 s = _matrix.MultiplyPoint3x4({q.position.x, q.position.y, 0});
    q.position = {s.x, s.y};
  }
  // Each of the four clip edges adds at most one corner to a convex polygon, so a triangle ends
  // with at most 7.
  Point clipped[9];
  int n = 3;
  const Point* poly = p;
  if (_clipping) {
    float x0 = _clip.x, x1 = _clip.xMax(), y0 = _clip.y, y1 = _clip.yMax();
    bool inside = true, outside = false;
    for (const Point& q : p)
      inside = inside && q.position.x >= x0 && q.position.x <= x1 && q.position.y >= y0 &&
               q.position.y <= y1;
    auto allOut = [&](auto test) { return test(p[0]) && test(p[1]) && test(p[2]); };
    // Rejects only triangles wholly beyond one side. One that passes a corner of the rectangle
    // without touching it gets through here and is dropped by the n < 3 test.
    outside = allOut([&](const Point& q) { return q.position.x < x0; }) ||
              allOut([&](const Point& q) { return q.position.x > x1; }) ||
              allOut([&](const Point& q) { return q.position.y < y0; }) ||
              allOut([&](const Point& q) { return q.position.y > y1; });
    if (outside) return;
    if (!inside) {
      Point tmp[9];
      // The passes alternate between the two buffers because ClipEdge reads its input while
      // writing; the fourth ends in clipped. Sign -1 keeps coordinates at or above the limit, 1
      // those at or below.
      n = ClipEdge(p, 3, tmp, 0, x0, -1);
      n = ClipEdge(tmp, n, clipped, 0, x1, 1);
      n = ClipEdge(clipped, n, tmp, 1, y0, -1);
      n = ClipEdge(tmp, n, clipped, 1, y1, 1);
      if (n < 3) return;
      poly = clipped;
    }
  }
  // Opened only once something is sure to be drawn, so no command stays empty, and neighbouring
  // triangles with the same texture share one.
  if (_mesh.commands.empty() || _mesh.commands.back().texture != _texture)
    _mesh.commands.push_back({_texture, uint32_t(_mesh.vertices.size()), 0});
  for (int i = 1; i + 1 < n; ++i) {
    Emit(poly[0]);
    Emit(poly[i]);
    Emit(poly[i + 1]);
  }
  _mesh.commands.back().count = uint32_t(_mesh.vertices.size()) - _mesh.commands.back().first;
}

void UiMeshBuilder::Quad(const Rect& r, const Rect& uv) {
  Point a{r.min(), uv.min()}, b{{r.x, r.yMax()}, {uv.x, uv.yMax()}};
  Point c{r.max(), uv.max()}, d{{r.xMax(), r.y}, {uv.xMax(), uv.y}};
  Triangle(a, b, c);
  Triangle(a, c, d);
}

void UiMeshBuilder::Fan(const Point* points, int count) {
  // Fewer than three points draw nothing.
  for (int i = 1; i + 1 < count; ++i) Triangle(points[0], points[i], points[i + 1]);
}

}  // namespace rubble
