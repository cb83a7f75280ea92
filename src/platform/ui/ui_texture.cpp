/*
 * Keeps the pixels in a zeroed byte buffer, four bytes each, and numbers textures from a shared
 * counter.
 */
#include "platform/ui/ui_texture.h"

#include <cstring>

namespace rubble {
namespace {
uint64_t gNextId = 1;
}

UiTexture::UiTexture(int width, int height)
    : _width(width), _height(height), _id(gNextId++), _pixels(size_t(width) * height * 4, 0) {}

// The block must lie inside the texture, as nothing is clipped; the version rises once per call.
void UiTexture::Write(int x, int y, int w, int h, const uint8_t* rgba) {
  for (int row = 0; row < h; ++row)
    std::memcpy(&_pixels[(size_t(y + row) * _width + x) * 4], rgba + size_t(row) * w * 4,
                size_t(w) * 4);
  ++_version;
}

}  // namespace rubble
