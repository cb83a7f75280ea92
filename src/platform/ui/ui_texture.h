#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rubble {

// CPU pixels of a UI texture: 8-bit RGBA with premultiplied alpha, bottom row
// first (so uv (0, 0) is the lower-left corner, as GL samples it). Every
// write bumps the version; the UI render pass re-uploads a texture whose
// version changed.
class UiTexture {
 public:
  UiTexture(int width, int height);  // transparent

  int width() const { return _width; }
  int height() const { return _height; }
  uint64_t id() const { return _id; }
  uint32_t version() const { return _version; }
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  const uint8_t* Pixel(int x, int y) const { return &_pixels[(size_t(y) * _width + x) * 4]; }

  // Copies a w x h block of RGBA rows (bottom first) to (x, y).
  void Write(int x, int y, int w, int h, const uint8_t* rgba);

 private:
  int _width, _height;
  uint64_t _id;
  uint32_t _version = 1;
  std::vector<uint8_t> _pixels;
};

}  // namespace rubble
