/*
 * Holds a picture on the CPU and stamps it with a version number. Pixel edits leave the version
 * alone; Apply takes a new one, which is how a reader can tell that the contents changed.
 */
#include "platform/render/texture2d.h"

#include <atomic>

namespace rubble {
namespace {
// One counter for all textures, so a version also tells two textures apart.
uint64_t NextVersion() {
  static std::atomic<uint64_t> counter{1};
  return counter++;
}
}  // namespace

// Sizes below 1 become 1, so at least one pixel exists for GetPixel to clamp to.
Texture2D::Texture2D(int width, int height)
    : _width(width > 0 ? width : 1),
      _height(height > 0 ? height : 1),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height)),
      _version(NextVersion()) {}

Color32 Texture2D::GetPixel(int x, int y) const {
  x = x < 0 ? 0 : (x >= _width ? _width - 1 : x);
  y = y < 0 ? 0 : (y >= _height ? _height - 1 : y);
  return _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
}

// Writes outside the picture are dropped, whereas reads there return the nearest edge pixel.
void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)] = c;
}

void Texture2D::Apply() {
  _version = NextVersion();
}

}  // namespace rubble
