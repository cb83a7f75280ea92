#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/mesh.h"

namespace rubble {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// An RGBA8 picture made in code (icons, backgrounds, gradients). Pixels are
// stored row by row from the bottom row up; edit them, then Apply() so the
// renderer uploads the new contents.
class Texture2D {
 public:
  Texture2D(int width, int height);

  int width() const { return _width; }
  int height() const { return _height; }
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  void SetPixel(int x, int y, const Color& c) { SetPixel(x, y, Color32::From(c)); }
  // Fills every pixel from f(u, v), u and v in 0..1 at pixel centres.
  template <class F>
  void Fill(F&& f) {
    for (int y = 0; y < _height; ++y)
      for (int x = 0; x < _width; ++x) SetPixel(x, y, f((x + 0.5f) / _width, (y + 0.5f) / _height));
  }
  const std::vector<Color32>& pixels() const { return _pixels; }
  std::vector<Color32>& mutablePixels() { return _pixels; }

  void Apply();
  uint64_t version() const { return _version; }

 private:
  int _width, _height;
  std::vector<Color32> _pixels;
  uint64_t _version;
};

}  // namespace rubble
