#pragma once
// How storey meshes, their fracture pieces and merged rubble tell the facade
// shader where to draw windows. The shader reads three vertex attributes:
//
// - localPositions: the position in the storey block's own frame. The block's
//   origin is the centre of its bottom face; x runs across, y up, z in depth,
//   so a storey of size s spans [-s.x/2, s.x/2] x [0, s.y] x [-s.z/2, s.z/2].
//   Pieces and merged rubble keep these values, so windows stay where they
//   were on the wall however the piece tumbles.
// - uv.x, the surface kind (a whole number, compare after rounding):
//     0  plain: no windows (cut faces, storey tops and bottoms, every
//        non-storey mesh); draw the vertex colour as it is;
//     1  a wall facing -x or +x: window columns run along local z;
//     2  a wall facing -z or +z: window columns run along local x.
// - uv.y, the window pattern: an index into kWindowPatterns (0 on plain faces).
//
// The vertex colour is the wall colour; the shader draws windows over it.
// Rubble of every storey kind shares one material once merged, which is why
// the pattern travels with the vertices and not with the material.
#include <cstdint>

#include "platform/math/vector2.h"

namespace rubble {

enum class FacadeSurface : int { Plain = 0, WallX = 1, WallZ = 2 };

// Window grid of one pattern, in world units along the wall (u: local z on a
// WallX face, local x on a WallZ face) and up (local y). Column cells start at
// u = 0 and rows at y = 0; each cell has its glass in the middle. A point is
// glass where
//   |fract(u / columnWidth) - 0.5| * columnWidth < windowWidth / 2  and
//   sillHeight <= mod(y, floorHeight) < sillHeight + windowHeight.
// Since the box is centred on u = 0, a wall that is an even number of columns
// wide ends in half a pier at each corner; an odd number puts a window on the
// corner, so storey sizes are chosen to fit their pattern.
struct WindowPattern {
  float columnWidth;   // centre-to-centre distance of window columns
  float floorHeight;   // distance between window rows
  float windowWidth;   // glass width inside a column
  float windowHeight;  // glass height inside a row
  float sillHeight;    // from the row's bottom to the glass
};

inline constexpr WindowPattern kWindowPatterns[] = {
    {1.0f, 1.5f, 0.55f, 0.80f, 0.40f},   // 0: office grid
    {2.0f, 1.5f, 1.60f, 0.90f, 0.35f},   // 1: wide shop-style bands
    {1.25f, 2.0f, 0.50f, 1.10f, 0.50f},  // 2: tall narrow old-town windows
    {1.0f, 1.0f, 0.80f, 0.35f, 0.35f},   // 3: strip windows of a tower block
};
inline constexpr int kWindowPatternCount =
    static_cast<int>(sizeof(kWindowPatterns) / sizeof(kWindowPatterns[0]));

inline Vector2 FacadeUv(FacadeSurface surface, int pattern) {
  return {static_cast<float>(surface),
          surface == FacadeSurface::Plain ? 0.0f : static_cast<float>(pattern)};
}

}  // namespace rubble
