/*
 * Keeps a set of layer numbers in one word, layer n being bit n. With and Without return a changed
 * copy. They and Of need layers from 0 to 31, since a wider shift is undefined.
 */
#pragma once
#include <cstdint>
#include <initializer_list>

namespace rubble {

// A 32-bit set of physics layers.
struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t v) : value(v) {}
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    uint32_t v = 0;
    // Layers 0 and 3 give 1 | 8 = 9; duplicates change nothing.
    for (int l : layers) v |= 1u << l;
    return LayerMask(v);
  }
  static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask None() { return LayerMask(0); }
  constexpr bool Contains(int layer) const {
    // The range test must come before the shift.
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }
  constexpr LayerMask With(int layer) const { return LayerMask(value | (1u << layer)); }
  constexpr LayerMask Without(int layer) const { return LayerMask(value & ~(1u << layer)); }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace rubble
