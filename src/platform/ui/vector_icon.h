#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/raster.h"
#include "platform/ui/sprite.h"

namespace rubble {

// A small vector painter for icons: lines, arcs, polygons and discs in icon
// coordinates (0..1 across the icon, y up; widths in the same unit), painted
// in call order with anti-aliased edges (coverage from the distance to the
// shape's edge) onto a square raster, then baked into the shared atlas.
//   auto bomb = VectorIcon(96).SetColor(dark).Disc({0.45f, 0.4f}, 0.3f)
//                   .SetColor(orange).Line({0.6f, 0.65f}, {0.75f, 0.85f}, 0.06f)
//                   .Bake("icon.bomb");
class VectorIcon {
 public:
  explicit VectorIcon(int sizePx);

  VectorIcon& SetColor(const Color& c);
  // A stroke with round caps.
  VectorIcon& Line(Vector2 a, Vector2 b, float width);
  VectorIcon& Polyline(std::initializer_list<Vector2> points, float width, bool closed = false);
  // A stroke along the circle from `fromDegrees` counter-clockwise to `toDegrees`.
  VectorIcon& Arc(Vector2 centre, float radius, float fromDegrees, float toDegrees, float width);
  // Filled, even-odd rule.
  VectorIcon& Polygon(std::initializer_list<Vector2> points);
  VectorIcon& Polygon(const std::vector<Vector2>& points);
  VectorIcon& Disc(Vector2 centre, float radius);

  const Raster& raster() const { return _raster; }
  // The baked sprite; an icon baked before under `name` is returned as it was.
  std::shared_ptr<Sprite> Bake(const std::string& name) const;

 private:
  Vector2 ToPixels(Vector2 p) const { return p * float(_size); }
  int _size;
  Color _color = Color::White();
  Raster _raster;
};

}  // namespace rubble
