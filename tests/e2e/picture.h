#pragma once
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/math.h"

namespace rubble::test {

// A screenshot read back as RGB, sampled by pixel (y from the top) or by
// fractions of its size.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;

  bool Load(const std::filesystem::path& png) {
    int n = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    stbi_image_free(data);
    return true;
  }
  Color Pixel(int x, int y) const {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const unsigned char* p = &rgb[static_cast<size_t>((y * w + x) * 3)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  Color At(float u, float vFromTop) const {
    return Pixel(static_cast<int>(u * static_cast<float>(w)),
                 static_cast<int>(vFromTop * static_cast<float>(h)));
  }
  float Luma(int x, int y) const {
    Color c = Pixel(x, y);
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  }
};

}  // namespace rubble::test
