#pragma once
#include <cstdint>
#include <vector>

namespace rubble {

// The letters the interface draws with when no font file can be read: a
// small built-in set of printable ASCII on a 5 x 9 grid (7 rows above the
// baseline, 2 below), scaled to the size asked for with its edges
// antialiased. Any other character is an empty box.
struct FallbackGlyph {
  float advance = 0;
  int width = 0, height = 0;      // of the coverage bitmap; 0 for a space
  float left = 0, bottom = 0;     // the bitmap's lower-left corner from the pen on the baseline
  std::vector<uint8_t> coverage;  // width x height, bottom row first
};
FallbackGlyph RasterizeFallbackGlyph(uint32_t codepoint, int pixelSize);

// Line metrics of the built-in letters for an em of `pixelSize` pixels.
struct FallbackMetrics {
  float ascent, descent, lineGap;
};
FallbackMetrics FallbackLineMetrics(int pixelSize);

}  // namespace rubble
