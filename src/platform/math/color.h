/*
 * Holds colours as plain floats with componentwise arithmetic. The operators treat alpha like any
 * other channel, so scaling a colour scales its opacity too. Byte and hex input is only divided by
 * 255, with no gamma conversion.
 */
#pragma once
#include <cstdint>

#include "platform/math/mathf.h"

namespace rubble {

// RGBA, four floats nominally 0..1. Sums are not clamped.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  // Leaving out alpha here means opaque, whereas the default constructor gives transparent black.
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Compares the floats exactly, so colours reached by different arithmetic may differ.
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(const Color& x, const Color& y, float t) {
    // Keeps the result between the two ends, whatever factor comes in.
    t = Mathf::Clamp01(t);
    return x + (y - x) * t;
  }
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color FromHex(uint32_t rgb, float a = 1.0f) {
    // The mask drops the higher bits left by the shift, so the top byte of rgb is ignored;
    // 0xFF8000 gives 1, about 0.502, and 0.
    auto channel = [](uint32_t v) { return static_cast<float>(v & 255) / 255.0f; };
    return {channel(rgb >> 16), channel(rgb >> 8), channel(rgb), a};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
};

}  // namespace rubble
