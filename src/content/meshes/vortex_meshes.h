#pragma once
// The round shapes of the vortices, the saucer's dome and the fireballs.
#include <cstdint>
#include <memory>
#include <vector>

#include "content/meshes/mesh_builder.h"

namespace rubble {

// A faceted ball of `radius` (an icosahedron split once: 80 faces) in one
// colour, or with `accent` on about a fifth of its faces when it differs.
std::shared_ptr<Mesh> BuildOrbMesh(float radius, Color32 colour, Color32 accent, uint32_t seed = 1);
// A flat ring in the x-y plane around the origin, facing -z, from `inner`
// to `outer` radius in one band per colour (innermost first).
std::shared_ptr<Mesh> BuildRingMesh(float inner, float outer, int segments,
                                    const std::vector<Color32>& bands);

}  // namespace rubble
