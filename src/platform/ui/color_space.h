#pragma once
#include "platform/math/color.h"

namespace rubble {

// Hue, saturation and value, each 0..1 (hue wraps around).
struct Hsv {
  float h = 0, s = 0, v = 0;
};
Color HsvToRgb(float h, float s, float v, float alpha = 1);
Hsv RgbToHsv(const Color& c);

}  // namespace rubble
