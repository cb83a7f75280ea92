#pragma once
// The unit ball that the round low-poly shapes start from.
#include <array>
#include <vector>

#include "platform/math.h"

namespace rubble {

// An icosahedron split once: 42 corners on the unit sphere and 80 faces,
// each three corner indices wound clockwise seen from outside.
struct IcoSphere {
  std::vector<Vector3> corners;
  std::vector<std::array<int, 3>> faces;
};
const IcoSphere& SplitIcosahedron();

}  // namespace rubble
