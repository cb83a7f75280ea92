#pragma once
#include <array>
#include <initializer_list>

#include "platform/math/color.h"

namespace rubble {

// Colour and alpha keys over 0..1, blended linearly; clamped to the end keys.
// The keys live in fixed arrays so evaluating never allocates.
class Gradient {
 public:
  static constexpr int kMaxKeys = 8;
  struct ColorKey {
    float time = 0;
    Color color = Color::White();
  };
  struct AlphaKey {
    float time = 0;
    float alpha = 1;
  };

  Gradient() = default;
  // Keys must be given in increasing time; extra keys beyond kMaxKeys are dropped.
  Gradient(std::initializer_list<ColorKey> colors, std::initializer_list<AlphaKey> alphas);
  // Two keys each: from `a` at 0 to `b` at 1 (alpha included).
  static Gradient Between(const Color& a, const Color& b);

  Color Evaluate(float t) const;
  int colorKeyCount() const { return _colorCount; }
  int alphaKeyCount() const { return _alphaCount; }

 private:
  std::array<ColorKey, kMaxKeys> _colors{};
  std::array<AlphaKey, kMaxKeys> _alphas{};
  int _colorCount = 1;
  int _alphaCount = 1;
};

}  // namespace rubble
