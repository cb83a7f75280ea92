#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector4.h"
#include "platform/ui/sprite.h"

namespace rubble {

class UiAtlas;

// A small RGBA canvas (premultiplied floats, bottom row first) that
// procedural sprites and icons are painted into, shape by shape, each
// composited over what is there with its anti-aliased coverage.
class Raster {
 public:
  Raster(int width, int height);
  int width() const { return _width; }
  int height() const { return _height; }

  // Paints `color` over pixel (x, y) with coverage 0..1.
  void Blend(int x, int y, const Color& color, float coverage);
  // Calls coverage(px, py) at every pixel centre (pixel units) and blends.
  template <class F>
  void Fill(const Color& color, F coverage) {
    for (int y = 0; y < _height; ++y)
      for (int x = 0; x < _width; ++x) {
        float c = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        if (c > 0) Blend(x, y, color, c > 1 ? 1 : c);
      }
  }
  // Straight (not premultiplied) colour of a pixel.
  Color Pixel(int x, int y) const;

  // Copies the pixels into the atlas.
  std::shared_ptr<Sprite> ToSprite(UiAtlas& atlas, Vector4 border = {},
                                   std::string name = {}) const;

 private:
  int _width, _height;
  std::vector<float> _rgba;
};

}  // namespace rubble
