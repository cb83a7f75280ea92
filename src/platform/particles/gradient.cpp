/*
 * Fills a gradient's two key lists and evaluates colour and alpha independently, each by finding
 * the pair of keys around t and blending between them.
 */
#include "platform/particles/gradient.h"

namespace rubble {

Gradient::Gradient(std::initializer_list<ColorKey> colors, std::initializer_list<AlphaKey> alphas)
    : _colorCount(0), _alphaCount(0) {
  for (const ColorKey& k : colors)
    if (_colorCount < kMaxKeys) _colors[static_cast<size_t>(_colorCount++)] = k;
  for (const AlphaKey& k : alphas)
    if (_alphaCount < kMaxKeys) _alphas[static_cast<size_t>(_alphaCount++)] = k;
  // Sample reads keys[0] and keys[count - 1], so an empty list gets one default key to keep the
  // count at 1 or more.
  if (_colorCount == 0) _colors[static_cast<size_t>(_colorCount++)] = ColorKey{};
  if (_alphaCount == 0) _alphas[static_cast<size_t>(_alphaCount++)] = AlphaKey{};
}

Gradient Gradient::Between(const Color& a, const Color& b) {
  return Gradient({{0, a}, {1, b}}, {{0, a.a}, {1, b.a}});
}

namespace {
template <class Key, class Value, class Get>
Value Sample(const std::array<Key, Gradient::kMaxKeys>& keys, int count, float t, Get get) {
  if (t <= keys[0].time) return get(keys[0]);
  for (int i = 1; i < count; ++i) {
    const Key& b = keys[static_cast<size_t>(i)];
    if (t < b.time) {
      const Key& a = keys[static_cast<size_t>(i - 1)];
      float span = b.time - a.time;
      // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25.
      float f = span > 0 ? (t - a.time) / span : 1.0f;
      return get(a) + (get(b) - get(a)) * f;
    }
  }
  return get(keys[static_cast<size_t>(count - 1)]);
}
}  // namespace

Color Gradient::Evaluate(float t) const {
  Color c =
      Sample<ColorKey, Color>(_colors, _colorCount, t, [](const ColorKey& k) { return k.color; });
  // Replaces the alpha blended from the colour keys, so the alpha inside a ColorKey has no effect
  // on the result.
  c.a = Sample<AlphaKey, float>(_alphas, _alphaCount, t, [](const AlphaKey& k) { return k.alpha; });
  return c;
}

}  // namespace rubble
