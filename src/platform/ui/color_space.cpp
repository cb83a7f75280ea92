/*
 * Converts between RGB and HSV by splitting the hue circle into six sectors; alpha passes through
 * HsvToRgb and is dropped by RgbToHsv.
 */
#include "platform/ui/color_space.h"

#include <algorithm>
#include <cmath>

namespace rubble {

Color HsvToRgb(float h, float s, float v, float alpha) {
  h = h - std::floor(h);
  float x = h * 6;
  // A tiny negative hue can round up to exactly 1 above, making x 6; the cap keeps it in the last
  // sector.
  int sector = std::min(int(x), 5);
  float f = x - static_cast<float>(sector);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0:
      return {v, t, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, t, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {t, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

Hsv RgbToHsv(const Color& c) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float d = mx - mn;
  Hsv out{0, mx > 0 ? d / mx : 0, mx};
  // Greys have no hue, and d is a divisor below.
  if (d <= 0) return out;
  float h;
  if (mx == c.r)
    h = (c.g - c.b) / d;
  else if (mx == c.g)
    h = 2 + (c.b - c.r) / d;
  else
    h = 4 + (c.r - c.g) / d;
  h /= 6;
  // Red with more blue than green comes out negative: (1, 0, 0.5) gives -0.083, which wraps to
  // 0.917.
  out.h = h < 0 ? h + 1 : h;
  return out;
}

}  // namespace rubble
