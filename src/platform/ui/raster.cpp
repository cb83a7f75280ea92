/*
 * Collects painted shapes as premultiplied float pixels and converts them to bytes only when the
 * finished canvas goes into an atlas.
 */
#include "platform/ui/raster.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_atlas.h"

namespace rubble {

Raster::Raster(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _rgba(size_t(_width) * _height * 4, 0.0f) {}

// Pixels outside the canvas are ignored, so a shape may overhang its edges.
void Raster::Blend(int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  float* p = &_rgba[(size_t(y) * _width + x) * 4];
  float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
  p[0] = c.r * a + p[0] * (1 - a);
  p[1] = c.g * a + p[1] * (1 - a);
  p[2] = c.b * a + p[2] * (1 - a);
  p[3] = a + p[3] * (1 - a);
}

// Divides the alpha back out; an empty pixel returns early to avoid dividing by zero. Unlike
// Blend, it needs x and y inside the canvas.
Color Raster::Pixel(int x, int y) const {
  const float* p = &_rgba[(size_t(y) * _width + x) * 4];
  if (p[3] <= 0) return Color::Clear();
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// The bytes handed to the atlas stay premultiplied and bottom row first.
std::shared_ptr<Sprite> Raster::ToSprite(UiAtlas& atlas, Vector4 border, std::string name) const {
  std::vector<uint8_t> bytes(_rgba.size());
  for (size_t i = 0; i < _rgba.size(); ++i)
    bytes[i] = uint8_t(std::lround(std::clamp(_rgba[i], 0.0f, 1.0f) * 255.0f));
  UiAtlas::Region r = atlas.Add(_width, _height, bytes.data());
  return std::make_shared<Sprite>(r.texture, r.pixels, border, std::move(name));
}

}  // namespace rubble
